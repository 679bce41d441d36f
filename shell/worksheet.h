// The 20-question worksheets: P to the standard printer, H through PRTCR.DAT.
#pragma once

#include <string>

namespace shell {

void print_standard_worksheet();
void print_laser_worksheet();

// One line for the menu screen when the last worksheet did not reach the
// printer: where it went, or why it was not printed. Empty when it was.
const std::string& worksheet_note();

}  // namespace shell
