#include "subtraction/subtraction.h"

int main() { return shell::run_tutor(subtraction::SUBTRACTION_TUTOR); }
