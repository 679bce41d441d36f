// The worksheet drawn as on paper: one page of twenty problems for the
// children, and with the answers a second page for the teacher.
#pragma once

#include <string>
#include <vector>

#include "worksheet/operations.h"
#include "worksheet/paper.h"

namespace worksheet {

struct WorksheetDocument {
    const Operation* operation;
    int test_number;
    std::vector<WorksheetProblem> problems;
    pdf::Paper paper;
    bool answers;  // the answer key page after the worksheet
    // What the sheet is: its level, skill or error printed beside the test
    // number, and at its foot as quorvik-report enter takes it.
    pupil::SheetKind sheet = {};
};

// The PDF of the document, its font embedded.
std::string draw_worksheet_pdf(const WorksheetDocument& document);

// "Division worksheet, test number 1": the document's title, also the print job's.
std::string worksheet_title(const WorksheetDocument& document);

}  // namespace worksheet
