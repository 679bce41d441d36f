#include "division/division.h"

int main() { return shell::run_tutor(division::DIVISION_TUTOR); }
