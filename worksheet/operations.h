// The operations a worksheet can hold, by their rows: each tutor's problems and
// signs, and the answer a teacher marks against.
#pragma once

#include <string>
#include <vector>

#include "operations/operations.h"
#include "pupil/sheet.h"
#include "shell/worksheet.h"

namespace worksheet {

using operations::Operation;

// The tutor's own result, the one its drill checks: in full (999 X 999 is
// 998001), division the quotient.
int operation_result(const Operation& operation, int top, int bottom);

// The operation of a tutor by its name; null for any other name.
const Operation* find_operation(const std::string& name);

// One worksheet problem with its answer. Division: top is the dividend,
// bottom the divisor, answer the quotient and remainder what is left;
// the others: the larger number on top, answer the exact result.
struct WorksheetProblem {
    int top, bottom;
    int answer;
    int remainder;
};

using shell::WORKSHEET_PROBLEMS;

// The twenty problems of the sheet with their answers: of the test number
// as the tutor's worksheet prints them, of a level as the tutor poses them
// there, of a skill, or made to show an error.
std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int test_number,
                                                 const pupil::SheetKind& sheet = {});

}  // namespace worksheet
