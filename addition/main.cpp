#include "addition/addition.h"

int main() { return shell::run_tutor(addition::ADDITION_TUTOR); }
