#include "worksheet/operations.h"

#include "core/words.h"
#include "diagnosis/practice.h"

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/drill.h"
#include "shell/levels.h"
#include "shell/lists.h"
#include "subtraction/subtraction.h"

namespace worksheet {

namespace {

const Operation OPERATIONS[] = {
    {N_("Addition"), &addition::ADDITION_TUTOR},
    {N_("Subtraction"), &subtraction::SUBTRACTION_TUTOR},
    {N_("Multiplication"), &multiplication::MULTIPLICATION_TUTOR},
    {N_("Division"), &division::DIVISION_TUTOR},
};

}  // namespace

int operation_result(const Operation& operation, int top, int bottom) {
    return operation.tutor->result(static_cast<std::int16_t>(top), static_cast<std::int16_t>(bottom));
}

const Operation* find_operation(const std::string& name) {
    for (const Operation& operation : OPERATIONS)
        if (name == operation.tutor->name) return &operation;
    return nullptr;
}

std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int number, int level) {
    shell::ProblemLists lists = shell::generate_level_lists(*operation.tutor, static_cast<shell::TestNumber>(number),
                                                            level ? level : shell::SKILL_LEVEL);
    std::vector<WorksheetProblem> problems;
    for (int k = 0; k < WORKSHEET_PROBLEMS; ++k) {
        shell::Problem p = lists.problem(operation.tutor->board, k);
        int remainder = operation.tutor->board == shell::BoardKind::DIVISION ? shell::remainder_of(p.top, p.bottom) : 0;
        problems.push_back({p.top, p.bottom, operation_result(operation, p.top, p.bottom), remainder});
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
        int remainder = operation.tutor->board == shell::BoardKind::DIVISION ? p.top % p.bottom : 0;
        problems.push_back({p.top, p.bottom, operation_result(operation, p.top, p.bottom), remainder});
    }
    return problems;
}

}  // namespace worksheet
