#include "worksheet/operations.h"

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/levels.h"
#include "shell/lists.h"
#include "subtraction/subtraction.h"

namespace worksheet {

namespace {

// The key's answers are worked in full: the drill checks a product in
// 16 bits, but 999 X 999 is 998001 on paper.
int sum(int top, int bottom) { return top + bottom; }
int difference(int top, int bottom) { return top - bottom; }
int product(int top, int bottom) { return top * bottom; }
int quotient(int dividend, int divisor) { return dividend / divisor; }

const Operation OPERATIONS[] = {
    {"Addition", &addition::ADDITION_TUTOR, sum},
    {"Subtraction", &subtraction::SUBTRACTION_TUTOR, difference},
    {"Multiplication", &multiplication::MULTIPLICATION_TUTOR, product},
    {"Division", &division::DIVISION_TUTOR, quotient},
};

}  // namespace

const Operation* find_operation(const std::string& name) {
    for (const Operation& operation : OPERATIONS)
        if (name == operation.tutor->name) return &operation;
    return nullptr;
}

std::vector<WorksheetProblem> worksheet_problems(const Operation& operation, int number, int level) {
    shell::test_number = static_cast<shell::TestNumber>(number);
    shell::generate_level_lists(*operation.tutor, shell::test_number, level ? level : shell::SKILL_LEVEL);
    std::vector<WorksheetProblem> problems;
    for (int k = 0; k < WORKSHEET_PROBLEMS; ++k) {
        shell::Problem p = shell::problem(operation.tutor->board, k);
        int remainder = operation.tutor->board == shell::BoardKind::DIVISION ? p.top % p.bottom : 0;
        problems.push_back({p.top, p.bottom, operation.result(p.top, p.bottom), remainder});
    }
    return problems;
}

}  // namespace worksheet
