// The 20-question worksheets: P to the standard printer, H through PRTCR.DAT.
#pragma once

#include <string>

#include "shell/tutor.h"

namespace shell {

using pupil::ProblemLists;
using pupil::worksheet_title;
using pupil::WORKSHEET_PROBLEMS;
class TutorScreen;

// The worksheet of the screen's tutor, printed on its console's printer: the
// first problems of the lists, and their test number. Each returns one line
// for the menu screen when the worksheet did not reach the printer: where it
// went, or why it was not printed; empty when it was.
std::string print_standard_worksheet(TutorScreen& screen, const ProblemLists& lists);
// Through PRTCR.DAT; the file's error line, when it cannot be written, goes
// on the screen too.
std::string print_laser_worksheet(TutorScreen& screen, const ProblemLists& lists);

}  // namespace shell
