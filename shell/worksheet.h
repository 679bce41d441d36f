// The 20-question worksheets: P to the standard printer, H through PRTCR.DAT.
#pragma once

#include <string>

#include "shell/tutor.h"

namespace shell {

// The problems of a worksheet: the first of the test number's lists.
inline constexpr int WORKSHEET_PROBLEMS = 20;

// "Subtraction worksheet, test number 7": the title of the sheet's print
// job, and of its PDF.
std::string worksheet_title(const Tutor& tutor, int test_number);

using pupil::ProblemLists;
class TutorScreen;

// The first problems of the lists, and their test number.
void print_standard_worksheet(const Tutor& tutor, const ProblemLists& lists);
// The worksheet of the screen's tutor; the file's error line, when PRTCR.DAT
// cannot be written, goes on the screen.
void print_laser_worksheet(TutorScreen& screen, const ProblemLists& lists);

// One line for the menu screen when the last worksheet did not reach the
// printer: where it went, or why it was not printed. Empty when it was.
const std::string& worksheet_note();

}  // namespace shell
