#include "multiplication/multiplication.h"

void multiplication_walkthrough() {}
