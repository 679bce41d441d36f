#include "shell/worksheet.h"

void print_standard_worksheet() {}
void print_laser_worksheet() {}
