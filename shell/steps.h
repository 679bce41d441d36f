// Step mode: the child writes the problem on the board as the lesson writes
// it, one digit a cell, each checked as it is typed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/drill.h"
#include "shell/windows.h"

namespace shell {

// The cells the tutor's lesson writes for the problem the drill drew on the
// screen, in the lesson's order: the lesson run on a copy of the screen, every
// pause passed, nothing said.
std::vector<BoardCell> lesson_cells(const TutorScreen& screen, const DrillState& drill);

// QUORVIK_STEPS: 1 asks for step mode, 0 keeps it off even on a pupil's path;
// none when unset.
std::optional<bool> steps_asked_in_environment();

// The problem worked by the child on the board, cell by cell.
struct StepsWorked {
    // Each try as "ROW:COL=D" (screen row and column, the digit), "!" after a
    // wrong one, "?" before the cell's first try after its hint was asked;
    // separated by blanks.
    std::string tries;
    // A cell was wrong, a hint asked or a cell written for the child.
    bool helped = false;
    // A cell typed wrong twice, and written for the child.
    bool cell_written = false;
    int lowest_row = 0;  // the board's lowest row with a cell
    // L: the rest of the lesson from the step at this many pauses into it.
    std::optional<int> lesson_from_pause;
};

// After the drill drew the problem: the cells waited for in the lesson's
// order, the first `worked` of them written already (a worked start).
// wrong_answer_digit: the lines under the hint for a wrong digit at a
// place of the answer (REMAINDER_PLACE the remainder's), none by default.
using WrongAnswerDigit = std::function<std::vector<std::string>(int place, int digit)>;
StepsWorked work_steps(TutorScreen& screen, const DrillState& drill, int worked = 0,
                       const WrongAnswerDigit& wrong_answer_digit = {});

}  // namespace shell
