// The operations the tutors teach, one row each, in the manner of a command
// table: what every layer above looks an operation up by (its program's
// name, its signs and spoken word, how its answer is computed, the board it
// stands on, its skills and its errors). A fifth operation is a row here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The titles and the spoken words are said through the catalogue of words, and
// marked as its sentences are.
#ifndef N_
#define N_(english) english
#endif

namespace operations {

enum class Id { ADDITION, SUBTRACTION, MULTIPLICATION, DIVISION };

// How a problem stands on the board: its numbers in columns, or a dividend
// under long division's bracket.
enum class BoardKind { COLUMNS, DIVISION };

// An error of the catalogue, and the skill whose step it shows not learnt:
// the one a pupil who makes it goes back to.
struct OperationError {
    std::string_view id;     // "sub-borrow-no-decrement"
    std::string_view skill;  // "subtraction.borrowing"
};

struct Operation {
    Id id;
    const char* name;       // its tutor's program and its records' tutor: "addition"
    const char* title;      // heading its worksheet: "Addition"
    const char* sign;       // on the board and the worksheet: "+", "-", "X" or ")"
    const char* line_sign;  // in a problem written on one line, "491 x 41 = "
    const char* spoken;     // "plus", "minus", "times" or "divided by"
    // The result the answer is checked against (division: the quotient, 0
    // for a divisor of 0), in full: a product reaches 998001.
    std::int32_t (*result)(std::int16_t top, std::int16_t bottom);
    BoardKind board;
    std::span<const std::string_view> skills;  // their ids, in the order they are taught
    std::span<const OperationError> errors;    // its slice of the catalogue, in the catalogue's order
};

std::int32_t sum(std::int16_t top, std::int16_t bottom);
std::int32_t difference(std::int16_t top, std::int16_t bottom);
std::int32_t product(std::int16_t top, std::int16_t bottom);
std::int32_t quotient(std::int16_t dividend, std::int16_t divisor);

inline constexpr std::string_view ADDITION_SKILLS[] = {
    "addition.facts", "addition.no-carrying", "addition.carrying-one-column", "addition.carrying-two-columns",
    "addition.final-carry",
};
inline constexpr OperationError ADDITION_ERRORS[] = {
    {"add-no-carry", "addition.carrying-one-column"},
    {"add-whole-column-sum", "addition.carrying-one-column"},
    {"add-carry-always", "addition.no-carrying"},
    {"add-final-carry-dropped", "addition.final-carry"},
    {"add-digit-and-carry-swapped", "addition.carrying-one-column"},
};

inline constexpr std::string_view SUBTRACTION_SKILLS[] = {
    "subtraction.facts", "subtraction.no-borrowing", "subtraction.borrowing", "subtraction.borrowing-across-one-zero",
    "subtraction.borrowing-across-two-zeros",
};
inline constexpr OperationError SUBTRACTION_ERRORS[] = {
    {"sub-smaller-from-larger", "subtraction.borrowing"},
    {"sub-borrow-no-decrement", "subtraction.borrowing"},
    {"sub-borrow-across-zero", "subtraction.borrowing-across-one-zero"},
    {"sub-stops-borrow-at-zero", "subtraction.borrowing-across-one-zero"},
    {"sub-zero-minus-n-is-n", "subtraction.borrowing"},
    {"sub-zero-minus-n-is-zero", "subtraction.borrowing"},
    {"sub-n-minus-zero-is-zero", "subtraction.no-borrowing"},
};

inline constexpr std::string_view MULTIPLICATION_SKILLS[] = {
    "multiplication.tables", "multiplication.one-digit-with-carries", "multiplication.two-digit-multiplier",
    "multiplication.zeros-in-multiplier",
};
inline constexpr OperationError MULTIPLICATION_ERRORS[] = {
    {"mul-no-shift", "multiplication.two-digit-multiplier"},
    {"mul-no-carry", "multiplication.one-digit-with-carries"},
    {"mul-carry-before-multiply", "multiplication.one-digit-with-carries"},
    {"mul-zero-times-is-digit", "multiplication.zeros-in-multiplier"},
    {"mul-column-by-column", "multiplication.two-digit-multiplier"},
    {"mul-zero-row-skipped", "multiplication.zeros-in-multiplier"},
};

inline constexpr std::string_view DIVISION_SKILLS[] = {
    "division.facts-with-remainders", "division.one-digit-divisor", "division.zeros-in-quotient",
    "division.two-digit-divisor",
};
inline constexpr OperationError DIVISION_ERRORS[] = {
    {"div-zero-dropped", "division.zeros-in-quotient"},
    {"div-step-remainder-dropped", "division.one-digit-divisor"},
    {"div-remainder-not-less-than-divisor", "division.facts-with-remainders"},
    {"div-remainder-ignored", "division.facts-with-remainders"},
};

// In the order of Id: the order the tutors, their skills and the catalogue are listed in.
inline constexpr std::array<Operation, 4> OPERATIONS = {{
    {Id::ADDITION, "addition", N_("Addition"), "+", "+", N_("plus"), sum, BoardKind::COLUMNS, ADDITION_SKILLS,
     ADDITION_ERRORS},
    {Id::SUBTRACTION, "subtraction", N_("Subtraction"), "-", "-", N_("minus"), difference, BoardKind::COLUMNS,
     SUBTRACTION_SKILLS, SUBTRACTION_ERRORS},
    {Id::MULTIPLICATION, "multiplication", N_("Multiplication"), "X", "x", N_("times"), product, BoardKind::COLUMNS,
     MULTIPLICATION_SKILLS, MULTIPLICATION_ERRORS},
    {Id::DIVISION, "division", N_("Division"), ")", "/", N_("divided by"), quotient, BoardKind::DIVISION, DIVISION_SKILLS,
     DIVISION_ERRORS},
}};

constexpr const Operation& operation(Id id) { return OPERATIONS[static_cast<std::size_t>(id)]; }

// The operation of a tutor by its name ("addition"); null for any other.
constexpr const Operation* find(std::string_view name) {
    for (const Operation& row : OPERATIONS)
        if (std::string_view(row.name) == name) return &row;
    return nullptr;
}

// Its answer is a quotient and what is left, as long division's board holds them.
constexpr bool has_remainder(const Operation& operation) { return operation.board == BoardKind::DIVISION; }

// The operation whose slice of the catalogue holds an error; none for no error of the table.
constexpr std::optional<Id> operation_of_error(std::string_view error) {
    for (const Operation& row : OPERATIONS)
        for (const OperationError& e : row.errors)
            if (e.id == error) return row.id;
    return std::nullopt;
}

// The operation that teaches a skill; none for no skill of the table.
constexpr std::optional<Id> operation_of_skill(std::string_view skill) {
    for (const Operation& row : OPERATIONS)
        for (std::string_view s : row.skills)
            if (s == skill) return row.id;
    return std::nullopt;
}

// The id of the skill an error sends a pupil back to; empty for no error of the table.
constexpr std::string_view skill_of_error(std::string_view error) {
    for (const Operation& row : OPERATIONS)
        for (const OperationError& e : row.errors)
            if (e.id == error) return e.skill;
    return {};
}

}  // namespace operations
