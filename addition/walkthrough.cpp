#include "addition/addition.h"

void addition_walkthrough() {}
