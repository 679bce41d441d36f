// The operations a worksheet can hold, by their rows: each tutor's problems and
// signs, and the answer a teacher marks against.
#pragma once

#include <string>
#include <vector>

#include "diagnosis/catalogue.h"
#include "operations/operations.h"
#include "pupil/lists.h"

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

using pupil::WORKSHEET_PROBLEMS;

// A sheet to practise against a systematic error: every third problem the
// test number's own, the others made to show the error (14 of the 20).
std::vector<WorksheetProblem> practice_problems(const Operation& operation, int test_number, int level,
                                                diagnosis::ErrorId error);

// The twenty problems of a test number, as the tutor's worksheet prints them;
// at a level (1 or 2) as the tutor poses them at that level.
std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int test_number, int level = 0);

}  // namespace worksheet
