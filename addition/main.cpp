#include "addition/addition.h"

int main() { return run_tutor(ADDITION_TUTOR); }
