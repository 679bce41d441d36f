/*
 * Pairs each problem of a sheet with its answer, both drawn from the same operation row.
 */
#include "worksheet/operations.h"

#include "shell/drill.h"

namespace worksheet {

int operation_result(const Operation& operation, int top, int bottom) {
    // Operands must fit in 16 bits: above 32767 the cast would change the number.
    return operation.result(static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom));
}

const Operation* find_operation(const std::string& name) { return operations::find(name); }

std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int number, const pupil::SheetKind& sheet) {
    std::vector<WorksheetProblem> problems;
    for (pupil::Problem p : pupil::sheet_problems(operation, static_cast<pupil::TestNumber>(number), sheet)) {
        // For division, 17 by 5 gives answer 3 and remainder 2.
        int remainder = operations::has_remainder(operation) ? shell::remainder_of(p.top, p.bottom) : 0;
        problems.push_back({p.top, p.bottom, operation_result(operation, p.top, p.bottom), remainder});
    }
    return problems;
}

}  // namespace worksheet
