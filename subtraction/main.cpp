#include "subtraction/subtraction.h"

int main() { return run_tutor(SUBTRACTION_TUTOR); }
