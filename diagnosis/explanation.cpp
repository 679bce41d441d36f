/*
 * Finds the step of a worked problem where a child's systematic error first acts and words it for
 * the child. explain_step first asks whether the error shows on the problem at all, then hands
 * over to the explainer of its operation. Where a step has to be found, the explainer works the
 * problem by the right method, so carries and borrows are the correct ones, and returns at the
 * first step the rule would change. An empty string means there was nothing to say. parting stands
 * apart from this: it knows no error and only compares a written answer with the right one, digit
 * by digit.
 */
#include "diagnosis/explanation.h"

#include <algorithm>

#include "diagnosis/digits.h"

namespace diagnosis {

namespace {

// Indexed by place, ones first, like Digits. column() caps the index at 4, so a sixth column would
// still be called "ten thousands" and not read past the array.
const char* const COLUMNS[] = {"ones", "tens", "hundreds", "thousands", "ten thousands"};

std::string n(std::int64_t value) { return std::to_string(value); }

std::string column(std::size_t place) { return std::string("In the ") + COLUMNS[std::min<std::size_t>(place, 4)] + " column "; }

// Addition: the first column where the child's rule acts.

std::string explain_addition(ErrorId id, const Problem& p) {
    // The shorter number is padded with zeros by digit(), so the walk covers every column of the
    // longer one. A final carry gets no column of its own, which is why the last column has its
    // own wording.
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    std::size_t columns = std::max(top.size(), bottom.size());
    int carry = 0;
    for (std::size_t place = 0; place < columns; ++place) {
        // The carry here is the right one, whatever the child did. It is at most 1, since 9 + 9 +
        // 1 = 19, so the texts can speak of "the 1".
        int t = digit(top, place), b = digit(bottom, place), sum = t + b + carry;
        bool last = place + 1 == columns;
        std::string make = n(t) + " and " + n(b) + (carry ? " and the carry" : "") + " make " + n(sum) + ". ";
        switch (id) {
            case ErrorId::ADD_NO_CARRY:
                // In 47 + 38 the ones make 15, so the text says to write 5 and carry 1. In the
                // last column there is nowhere to carry to, and the 1 goes in front of the digit
                // instead.
                if (sum >= 10)
                    return column(place) + make +
                           (last ? "The 1 is written in front of the " + n(sum % 10) + "."
                                 : "We write the " + n(sum % 10) + " and carry the 1 to the next column.");
                break;
            case ErrorId::ADD_WHOLE_COLUMN_SUM:
                // No carry can have come in at the first column where t + b reaches 10, because an
                // earlier carry would have needed such a column before it. So t + b is the full
                // sum. The last column is left out: writing its whole sum is correct there.
                if (t + b >= 10 && !last)
                    return column(place) + "you wrote all of " + n(t + b) + ". We write the " + n((t + b) % 10) +
                           " and carry the 1 to the next column.";
                break;
            case ErrorId::ADD_CARRY_ALWAYS:
                if (place > 0 && carry == 0)
                    return column(place) + "you added a carry of 1, but the column before made only " +
                           n(digit(top, place - 1) + digit(bottom, place - 1)) +
                           ". We carry 1 only when a column makes 10 or more.";
                break;
            case ErrorId::ADD_FINAL_CARRY_DROPPED:
                if (last) return column(place) + make + "The 1 of " + n(sum) + " is written in front of the answer.";
                break;
            case ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED:
                if (sum >= 10)
                    return column(place) + make + "We write the " + n(sum % 10) + " and carry the " + n(sum / 10) +
                           ", not the other way round.";
                break;
            default:
                break;
        }
        // Must follow the switch, whose cases read the carry that came into this column, not the
        // one that leaves it.
        carry = sum / 10;
    }
    return "";
}

// Subtraction: the written method, column by column, until the child's rule acts.

std::string explain_subtraction(ErrorId id, const Problem& p) {
    // Two copies of the top number: written keeps the digits as posed, while top changes as
    // borrowing goes on. lent marks the columns a borrow has altered, so that a 0 turned into 9 is
    // no longer treated as a 0 the child saw.
    const Digits written = digits_of(p.top), bottom = digits_of(p.bottom);
    Digits top = written;
    std::size_t columns = top.size();
    std::vector<bool> lent(columns, false);
    for (std::size_t place = 0; place < columns; ++place) {
        int b = digit(bottom, place);
        // The zero rules act before any borrowing is looked at: in 50 - 27 the child answers the
        // ones, 0 take away 7, at once with 7 or 0. With b = 0 the answer 0 is right, so nothing
        // shows.
        if (written[place] == 0 && !lent[place] && b != 0) {
            if (id == ErrorId::SUB_ZERO_MINUS_N_IS_N || id == ErrorId::SUB_ZERO_MINUS_N_IS_ZERO)
                return column(place) + "you wrote " + (id == ErrorId::SUB_ZERO_MINUS_N_IS_N ? n(b) : "0") +
                       " for 0 take away " + n(b) + ". When the top digit is 0, we borrow from the next column.";
        }
        // Only a 0 actually written in the bottom number counts, hence the test against its size:
        // in 57 - 20 the ones do, but in 157 - 20 the blank under the 1 does not. A top digit of 0
        // is passed over because 0 is then the right result.
        if (id == ErrorId::SUB_N_MINUS_ZERO_IS_ZERO && place < bottom.size() && b == 0 && top[place] != 0)
            return column(place) + "you wrote 0 for " + n(top[place]) + " take away 0. Taking away 0 leaves " +
                   n(top[place]) + ".";
        if (top[place] < b) {
            if (id == ErrorId::SUB_SMALLER_FROM_LARGER)
                return column(place) + "you took " + n(top[place]) + " from " + n(b) +
                       ". When the top digit is smaller, we borrow from the next column.";
            // The lender is the nearest column to the left that still holds something. Its digit
            // is read from top, so it already reflects earlier borrows.
            std::size_t from = place + 1;
            while (from < columns && top[from] == 0) ++from;
            // No column can lend when the rest of the top number is all zeros, as in 3 - 5. The
            // method cannot go on, so nothing is explained.
            if (from == columns) return "";
            std::string lender = n(top[from]), less = n(top[from] - 1);
            // True when at least one 0 lies between the borrowing column and the lender. The two
            // rules about borrowing across a 0 apply only then, and a plain borrow goes on to the
            // next column.
            bool across_zero = from > place + 1;
            if (id == ErrorId::SUB_BORROW_NO_DECREMENT)
                return column(place) + "you borrowed, but " +
                       (across_zero ? "the 0 next to it stayed 0. The 0 becomes 9 and the " + lender + " becomes " +
                                          less + "."
                                    : "the " + lender + " next to it stayed " + lender +
                                          ". When we borrow from it, it becomes " + less + ".");
            if (across_zero && id == ErrorId::SUB_BORROW_ACROSS_ZERO)
                return column(place) + "you borrowed across the 0, but the " + lender + " beyond it stayed " + lender +
                       ". The 0 becomes 9 and the " + lender + " becomes " + less + ".";
            if (across_zero && id == ErrorId::SUB_STOPS_BORROW_AT_ZERO)
                return column(place) + "you borrowed from the 0 and it stayed 0. A 0 has nothing to lend: we borrow from the " +
                       lender + ", so the 0 becomes 9 and the " + lender + " becomes " + less + ".";
            // Carries out the borrow correctly so that later columns see the right digits. In 503
            // - 287 the ones become 13, the 0 becomes 9 and the 5 becomes 4, leaving 13 - 7, 9 - 8
            // and 4 - 2, which is 216.
            top[place] += 10;
            for (std::size_t zero = place + 1; zero < from; ++zero) top[zero] = 9, lent[zero] = true;
            top[from] -= 1;
            lent[from] = true;
        }
    }
    return "";
}

// Multiplication: the rows of partial products, one for each digit of the bottom number.

std::string explain_multiplication(ErrorId id, const Problem& p) {
    // The first switch settles the errors that concern whole rows, which need no digit-by-digit
    // work. The others fall through to the loop, which multiplies as on paper until the rule acts.
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    const char* const ROW_PLACES[] = {"", "one place to the left, under the tens",
                                      "two places to the left, under the hundreds"};
    const char* const PLACE_WORDS[] = {"ones", "tens", "hundreds"};
    switch (id) {
        case ErrorId::MUL_NO_SHIFT:
            // Starts at row 1 because the ones row is not shifted, and takes the first row whose
            // digit is not 0. The limit of 3 matches the length of both word tables above.
            for (std::size_t row = 1; row < bottom.size() && row < 3; ++row)
                if (bottom[row] != 0)
                    return "The row for the " + n(bottom[row]) + " of " + n(p.bottom) + " starts " + ROW_PLACES[row] +
                           ", because that " + n(bottom[row]) + " means " + n(bottom[row]) + " " + PLACE_WORDS[row] +
                           ".";
            return "";
        case ErrorId::MUL_COLUMN_BY_COLUMN:
            return "You multiplied only the digits that stand one above the other. Each digit of " + n(p.bottom) +
                   " multiplies every digit of " + n(p.top) + ".";
        case ErrorId::MUL_ZERO_ROW_SKIPPED:
            return "You left out the row for the 0 of " + n(p.bottom) +
                   ", so the next row stands too far to the right. Each row moves one more place to the left, the 0's "
                   "row too.";
        default:
            break;
    }
    // One pass for each row, the ones digit of the bottom number first. The carry starts again at
    // 0 because it does not pass from one row to the next.
    for (int d : bottom) {
        int carry = 0;
        for (std::size_t place = 0; place < top.size(); ++place) {
            int t = top[place], product = t * d;
            bool last = place + 1 == top.size();
            // Exactly one of the two digits is 0 here, so t + d is simply the other one: for 0
            // times 6 the text says "not 6". 0 times 0 is skipped, since both ways give 0.
            if (id == ErrorId::MUL_ZERO_TIMES_IS_DIGIT && (t == 0 || d == 0) && t + d != 0)
                return n(t) + " times " + n(d) + " is 0, not " + n(t + d) + ". Any number times 0 is 0.";
            if (id == ErrorId::MUL_NO_CARRY && product + carry >= 10)
                return n(t) + " times " + n(d) + (carry ? " and the carry " + n(carry) : "") + " make " +
                       n(product + carry) + ". We write the " + n((product + carry) % 10) +
                       (last ? " with the " + n((product + carry) / 10) + " in front of it."
                             : " and carry the " + n((product + carry) / 10) + " to the next place.");
            // Without a carry the order makes no difference, so the first carry is waited for. In
            // 27 x 4 the ones make 28 and carry 2: the tens are 2 x 4 + 2 = 10, while adding first
            // gives (2 + 2) x 4 = 16.
            if (id == ErrorId::MUL_CARRY_BEFORE_MULTIPLY && carry != 0 && d > 1)
                return "You added the carry " + n(carry) + " to the " + n(t) + " before multiplying. We multiply " +
                       n(t) + " by " + n(d) + " first, then add the carry " + n(carry) + ".";
            carry = (product + carry) / 10;
        }
    }
    return "";
}

// Division: the steps of long division from the first partial dividend.

std::string explain_division(ErrorId id, const Problem& p) {
    // The divisor must not be 0, as every step divides by it. The two remainder errors show in the
    // final answer alone, so they are worded from it without working through the steps.
    Answer right = right_answer(p);
    std::string divisor = n(p.bottom);
    switch (id) {
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR:
            // Stopping one short leaves the divisor in the remainder: 17 divided by 5 is 3
            // remainder 2, and the child who stops at 2 has 2 + 5 = 7 left.
            return "Your remainder " + n(right.remainder + p.bottom) + " is not less than " + divisor + ", so " +
                   divisor + " goes in one more time.";
        case ErrorId::DIV_REMAINDER_IGNORED:
            return n(p.top) + " divided by " + divisor + " leaves " + n(right.remainder) + " over. We write it after R=.";
        default:
            break;
    }
    // digits_of gives the ones first, but long division brings digits down from the left, so they
    // are turned round. next is the first digit not yet brought down.
    Digits leading = digits_of(p.top);
    std::vector<int> dividend(leading.rbegin(), leading.rend());
    std::size_t next = 0;
    std::int64_t partial = 0;
    while (partial < p.bottom && next < dividend.size()) partial = partial * 10 + dividend[next++];
    bool first = true;
    for (;;) {
        std::int64_t q = partial / p.bottom, remainder = partial - q * p.bottom;
        // A 0 counts only after the first step, because a leading 0 is not written in a quotient.
        // In 612 divided by 6, the 6 goes once, then 6 does not go into 1, which calls for the 0
        // of 102. This test stands before the end check since the last step can give the 0 too, as
        // in 61 divided by 6.
        if (id == ErrorId::DIV_ZERO_DROPPED && q == 0 && !first)
            return divisor + " does not go into " + n(partial) + ", so we write 0 in the quotient.";
        // Past this line there is a digit left to bring down, which the next text and the next
        // step both read. A remainder at the very end belongs to the answer and is no dropped
        // step.
        if (next == dividend.size()) return "";
        // In 75 divided by 3 the first step leaves 7 - 6 = 1, so the 5 makes 15; a child who drops
        // the 1 goes on with 5 alone.
        if (id == ErrorId::DIV_STEP_REMAINDER_DROPPED && remainder != 0)
            return "After " + divisor + " into " + n(partial) + " you left out the remainder " + n(remainder) +
                   ". We bring the " + n(dividend[next]) + " down beside the " + n(remainder) + " to make " +
                   n(remainder * 10 + dividend[next]) + ".";
        partial = remainder * 10 + dividend[next++];
        first = false;
    }
}

}  // namespace

std::string explain_step(ErrorId id, const Problem& problem) {
    // Needed because some explainers return their text without testing the problem, such as those
    // for the remainder. On a problem where the error does not show they would blame the child for
    // a step done right.
    if (!shows(id, problem)) return "";
    switch (problem.operation) {
        case Operation::ADDITION: return explain_addition(id, problem);
        case Operation::SUBTRACTION: return explain_subtraction(id, problem);
        case Operation::MULTIPLICATION: return explain_multiplication(id, problem);
        case Operation::DIVISION: return explain_division(id, problem);
    }
    return "";
}

// Compares from the ones up and stops at the lowest difference. If 57 + 38 is answered 85, the
// ones agree and the result is place 1, written 8, right 9.
std::optional<Parting> parting(const Problem& problem, const Answer& written) {
    Answer right = right_answer(problem);
    Digits mine = digits_of(written.value), theirs = digits_of(right.value);
    for (std::size_t place = 0; place < std::max(mine.size(), theirs.size()); ++place) {
        // An answer that is too short gives an empty digit, which compares unequal to every
        // number, even 0. So a missing digit is a parting in its own right.
        std::optional<int> wrote = place < mine.size() ? std::optional<int>(mine[place]) : std::nullopt;
        int should = digit(theirs, place);
        // The size test catches surplus digits that happen to be 0: 105 for 5 parts at the tens,
        // where digit() would give a matching 0, and not only at the hundreds.
        if (place >= theirs.size() || wrote != should)
            return Parting{static_cast<int>(place), wrote, should};
    }
    // Looked at only once every digit of the value agrees, so a wrong quotient is reported before
    // a wrong remainder.
    if (written.remainder != right.remainder)
        return Parting{REMAINDER_PLACE, static_cast<int>(written.remainder), static_cast<int>(right.remainder)};
    return std::nullopt;
}

}  // namespace diagnosis
