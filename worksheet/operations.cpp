#include "worksheet/operations.h"

#include "diagnosis/practice.h"

#include "pupil/lists.h"

namespace worksheet {

namespace {

// What is left of the division; the other operations leave nothing.
int remainder_of(const Operation& operation, int top, int bottom) {
    return operations::has_remainder(operation) && bottom ? top % bottom : 0;
}

}  // namespace

int operation_result(const Operation& operation, int top, int bottom) {
    return operation.result(static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom));
}

const Operation* find_operation(const std::string& name) { return operations::find(name); }

std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int number, int level) {
    pupil::ProblemLists lists =
        pupil::level_lists(operation, static_cast<pupil::TestNumber>(number), level ? level : pupil::SKILL_LEVEL);
    std::vector<WorksheetProblem> problems;
    for (int k = 0; k < WORKSHEET_PROBLEMS; ++k) {
        pupil::Problem p = lists.problem(operation.board, k);
        problems.push_back({p.top, p.bottom, operation_result(operation, p.top, p.bottom),
                            remainder_of(operation, p.top, p.bottom)});
    }
    return problems;
}

std::vector<WorksheetProblem> practice_problems(const Operation& operation, int number, int level,
                                                diagnosis::ErrorId error) {
    std::vector<WorksheetProblem> own = worksheet_problems(operation, number, level);
    diagnosis::Operation kind = diagnosis::entry(error).operation;
    std::vector<diagnosis::Problem> avoid;
    for (const WorksheetProblem& p : own) avoid.push_back({kind, p.top, p.bottom});
    std::vector<diagnosis::Problem> made =
        diagnosis::problems_showing(error, WORKSHEET_PROBLEMS, static_cast<std::uint32_t>(number), avoid);
    std::vector<WorksheetProblem> problems;
    for (int k = 0; k < WORKSHEET_PROBLEMS; ++k) {
        if (k % 3 == 2 || made.empty()) {
            problems.push_back(own[static_cast<std::size_t>(k)]);
            continue;
        }
        diagnosis::Problem p = made.front();
        made.erase(made.begin());
        problems.push_back({p.top, p.bottom, operation_result(operation, p.top, p.bottom),
                            remainder_of(operation, p.top, p.bottom)});
    }
    return problems;
}

}  // namespace worksheet
