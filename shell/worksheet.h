// The 20-question worksheets: P to the standard printer, H through PRTCR.DAT.
#pragma once

namespace shell {

void print_standard_worksheet();
void print_laser_worksheet();

}  // namespace shell
