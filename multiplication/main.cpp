#include "multiplication/multiplication.h"

int main() { return run_tutor(MULTIPLICATION_TUTOR); }
