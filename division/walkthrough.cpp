#include "division/division.h"

void division_walkthrough() {}
