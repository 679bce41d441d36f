// The systematic errors of written arithmetic that the tutors recognise: each
// one a whole procedure that gives, for a problem, exactly the answer a child
// following that rule writes. The ids are the errors' names everywhere
// (records, reports, the coach).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "operations/operations.h"

namespace diagnosis {

using Operation = operations::Id;

// The operations in their rows' order.
inline constexpr std::array<Operation, operations::OPERATIONS.size()> OPERATIONS = [] {
    std::array<Operation, operations::OPERATIONS.size()> ids{};
    for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = operations::OPERATIONS[k].id;
    return ids;
}();

// The tutor's name of the operation's row ("addition").
std::string_view operation_name(Operation operation);
std::optional<Operation> find_operation(std::string_view name);

enum class ErrorId {
    ADD_NO_CARRY,
    ADD_WHOLE_COLUMN_SUM,
    ADD_CARRY_ALWAYS,
    ADD_FINAL_CARRY_DROPPED,
    ADD_DIGIT_AND_CARRY_SWAPPED,
    SUB_SMALLER_FROM_LARGER,
    SUB_BORROW_NO_DECREMENT,
    SUB_BORROW_ACROSS_ZERO,
    SUB_STOPS_BORROW_AT_ZERO,
    SUB_ZERO_MINUS_N_IS_N,
    SUB_ZERO_MINUS_N_IS_ZERO,
    SUB_N_MINUS_ZERO_IS_ZERO,
    MUL_NO_SHIFT,
    MUL_NO_CARRY,
    MUL_CARRY_BEFORE_MULTIPLY,
    MUL_ZERO_TIMES_IS_DIGIT,
    MUL_COLUMN_BY_COLUMN,
    MUL_ZERO_ROW_SKIPPED,
    DIV_ZERO_DROPPED,
    DIV_STEP_REMAINDER_DROPPED,
    DIV_REMAINDER_NOT_LESS_THAN_DIVISOR,
    DIV_REMAINDER_IGNORED,
};

inline constexpr int ERROR_COUNT = 22;

// A problem as the drill poses it: in the column tutors the larger number on
// top; in division the dividend over a divisor of at least 1.
struct Problem {
    Operation operation;
    int top, bottom;
    friend bool operator==(const Problem&, const Problem&) = default;
};

// What a child writes: a number (its leading zeros do not count), and in
// division a remainder as well (0 elsewhere).
struct Answer {
    std::int64_t value = 0;
    std::int64_t remainder = 0;
    friend bool operator==(const Answer&, const Answer&) = default;
};

struct ErrorEntry {
    ErrorId id;
    std::string_view name;  // "sub-borrow-no-decrement"
    Operation operation;    // the row whose slice of the catalogue holds it
};

// The 22 errors in the catalogue's order: addition, subtraction,
// multiplication, division.
std::span<const ErrorEntry> catalogue();
const ErrorEntry& entry(ErrorId id);
std::string_view error_name(ErrorId id);
std::optional<ErrorId> find_error(std::string_view name);

// The answer of the written method.
Answer right_answer(const Problem& problem);
// The answer a child with the error writes; the problem must be of the
// error's operation.
Answer erring_answer(ErrorId id, const Problem& problem);
// The error gives a different answer from the right one on this problem.
bool shows(ErrorId id, const Problem& problem);

}  // namespace diagnosis
