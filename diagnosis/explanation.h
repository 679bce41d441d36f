// The step where a child following an error goes wrong, said for a child of
// seven, and the place where a written answer parts from the right one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnosis/catalogue.h"

namespace diagnosis {

// "In the tens column you took 2 from 7. When the top digit is smaller, we
// borrow from the next column." Empty when the error does not show on the problem.
std::string explain_step(ErrorId id, const Problem& problem);

// The idea behind that step, in place value and from another side: "The 6 in
// the tens is 6 tens. We change one ten into ten ones: 5 tens and 13 ones."
// Empty when the error does not show on the problem.
std::string explain_idea(ErrorId id, const Problem& problem);

inline constexpr int REMAINDER_PLACE = -1;

// The first place, from the ones, where the written answer's digit differs
// from the right answer's (division: the quotient's places, then the
// remainder as REMAINDER_PLACE).
struct Parting {
    int place;
    std::optional<int> written_digit;  // none: no digit written there
    int right_digit;                   // the remainder in full at REMAINDER_PLACE
};
std::optional<Parting> parting(const Problem& problem, const Answer& written);

// The answer's digit at a place, from the ones (REMAINDER_PLACE: the
// remainder in full); none where the number has no digit there.
std::optional<int> digit_at(const Answer& answer, int place);
// Where on the board the error shows on the problem: the places of the
// answer (from the ones, then REMAINDER_PLACE) whose digit it writes wrong.
std::vector<int> shown_at(ErrorId id, const Problem& problem);

}  // namespace diagnosis
