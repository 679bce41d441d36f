#include "subtraction/subtraction.h"

void subtraction_walkthrough() {}
