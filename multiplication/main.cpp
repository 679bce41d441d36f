#include "multiplication/multiplication.h"

int main() { return shell::run_tutor(multiplication::MULTIPLICATION_TUTOR); }
