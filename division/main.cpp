#include "division/division.h"

int main() { return run_tutor(DIVISION_TUTOR); }
