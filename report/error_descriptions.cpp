/*
 * Maps an error id to two translated texts: a phrase for what the pupil does, with the pupil as
 * its unspoken subject, and the name of a wider group. The two functions are separate switches
 * over the same enum and share no state, so a new error needs a case in both. Neither looks at an
 * answer; the caller has already settled the id.
 */
#include "core/words.h"
#include "report/error_descriptions.h"

namespace report {

std::string_view error_description(diagnosis::ErrorId id) {
    using diagnosis::ErrorId;
    // A switch without a default: an error added to the catalogue without its words does not build.
    switch (id) {
        // 47 + 38 becomes 75: the 1 of 15 is lost.
        case ErrorId::ADD_NO_CARRY:
            return _("adds each column but never carries: only the ones digit of a column's sum is written");
        // 47 + 38 becomes 715: the 15 is written whole, with the 7 before it.
        case ErrorId::ADD_WHOLE_COLUMN_SUM:
            return _("writes each column's whole sum, two digits where it reaches 10, and carries nothing");
        case ErrorId::ADD_CARRY_ALWAYS:
            return _("adds a carry of 1 to every column after the ones, whether or not the column before reached 10");
        case ErrorId::ADD_FINAL_CARRY_DROPPED:
            return _("carries rightly, but leaves out the carry from the last column");
        // 27 + 15 becomes 51: of the 12, the 1 is written and the 2 carried, and 2 + 1 + 2 is 5.
        case ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED:
            return _("when a column reaches 10, writes its tens digit and carries its ones digit");
        case ErrorId::SUB_SMALLER_FROM_LARGER:
            return _("takes the smaller digit from the larger in every column, without borrowing");
        case ErrorId::SUB_BORROW_NO_DECREMENT:
            return _("borrows ten for a column, but does not take one from the digit borrowed from");
        // 503 - 147 becomes 456: 13 - 7, 9 - 4, then 5 - 1 with the 5 still whole.
        case ErrorId::SUB_BORROW_ACROSS_ZERO:
            return _("borrowing across a 0, turns the 0 into 9 but does not take one from the digit beyond it");
        // 503 - 107 becomes 406: 13 - 7 is 6, while the 0 and the 5 stay as they were.
        case ErrorId::SUB_STOPS_BORROW_AT_ZERO:
            return _("when the digit to borrow from is a 0, adds ten all the same and leaves the 0 and the digits "
                   "beyond it as they are");
        case ErrorId::SUB_ZERO_MINUS_N_IS_N:
            return _("where the top digit is a 0, writes the bottom digit (\"0 - 3 is 3\") instead of borrowing");
        case ErrorId::SUB_ZERO_MINUS_N_IS_ZERO:
            return _("where the top digit is a 0, writes 0 (\"0 - 3 is 0\") instead of borrowing");
        case ErrorId::SUB_N_MINUS_ZERO_IS_ZERO:
            return _("where the bottom digit is a 0, writes 0 instead of the top digit (\"6 - 0 is 0\")");
        case ErrorId::MUL_NO_SHIFT:
            return _("adds the partial products without moving each one a place further to the left");
        case ErrorId::MUL_NO_CARRY:
            return _("writes only the ones digit of each product in a partial product; the carries are dropped");
        // 27 x 3 becomes 121: 21 leaves a carry of 2, and (2 + 2) x 3 is 12.
        case ErrorId::MUL_CARRY_BEFORE_MULTIPLY:
            return _("adds the carry to the top digit before multiplying, instead of to the product after");
        case ErrorId::MUL_ZERO_TIMES_IS_DIGIT:
            return _("takes a digit times 0 to be the digit itself (\"7 x 0 is 7\")");
        // 24 x 13 becomes 212: 4 x 3 is 12 and 2 x 1 is 2.
        case ErrorId::MUL_COLUMN_BY_COLUMN:
            return _("multiplies ones by ones and tens by tens, as in adding, writing each product whole");
        // 12 x 304 becomes 408: 48 plus 36 moved one place instead of two.
        case ErrorId::MUL_ZERO_ROW_SKIPPED:
            return _("leaves out the row of a 0 in the bottom number, and shifts the rows after it as if it were not "
                   "there");
        // 612 / 6 becomes 12 instead of 102.
        case ErrorId::DIV_ZERO_DROPPED:
            return _("leaves out a 0 that belongs in the quotient, where a step cannot divide");
        // 74 / 2 becomes 32: the 1 left from 7 is dropped, so 4 is divided instead of 14.
        case ErrorId::DIV_STEP_REMAINDER_DROPPED:
            return _("throws away each step's remainder: the digit brought down stands alone");
        // 17 / 5 becomes 2 remainder 7 instead of 3 remainder 2.
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR:
            return _("stops with the last quotient digit one too small, so the remainder is not less than the divisor");
        case ErrorId::DIV_REMAINDER_IGNORED:
            return _("gets the quotient right, but always writes a remainder of 0");
    }
    // Reached only by a value that is none of the enumerators; the result is then an empty view.
    return {};
}

// Groups by the kind of step that goes wrong, not by operation: carrying spans addition and
// multiplication, and zeros spans subtraction and multiplication.
std::string_view error_family(diagnosis::ErrorId id) {
    using diagnosis::ErrorId;
    switch (id) {
        case ErrorId::ADD_NO_CARRY:
        case ErrorId::ADD_WHOLE_COLUMN_SUM:
        case ErrorId::ADD_CARRY_ALWAYS:
        case ErrorId::ADD_FINAL_CARRY_DROPPED:
        case ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED:
        case ErrorId::MUL_NO_CARRY:
        case ErrorId::MUL_CARRY_BEFORE_MULTIPLY:
            return _("carrying");
        case ErrorId::SUB_SMALLER_FROM_LARGER:
        case ErrorId::SUB_BORROW_NO_DECREMENT:
        case ErrorId::SUB_BORROW_ACROSS_ZERO:
        case ErrorId::SUB_STOPS_BORROW_AT_ZERO:
        // Grouped with borrowing and not with zeros, because a 0 above a larger digit calls for a
        // borrow.
        case ErrorId::SUB_ZERO_MINUS_N_IS_N:
        case ErrorId::SUB_ZERO_MINUS_N_IS_ZERO:
            return _("borrowing");
        case ErrorId::SUB_N_MINUS_ZERO_IS_ZERO:
        case ErrorId::MUL_ZERO_TIMES_IS_DIGIT:
            return _("zeros");
        case ErrorId::MUL_NO_SHIFT:
        case ErrorId::MUL_COLUMN_BY_COLUMN:
        case ErrorId::MUL_ZERO_ROW_SKIPPED:
            return _("partial products");
        case ErrorId::DIV_ZERO_DROPPED:
            return _("zeros in the quotient");
        case ErrorId::DIV_STEP_REMAINDER_DROPPED:
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR:
        case ErrorId::DIV_REMAINDER_IGNORED:
            return _("remainders");
    }
    return "";
}

}  // namespace report
