/*
 * Puts into words, for one problem and one error, the step where the error's rule first departs
 * from the written method, and compares a written answer with the right one place by place.
 * explain_step and explain_idea share a path: both give an empty string unless the error shows on
 * the problem, then pick a function by operation. That function usually reworks the sum by the
 * right method, column by column, and stops at the first place where the rule acts. The pairs of
 * walks for one operation test the same conditions, so the step and the idea speak of the same
 * column; a change to one needs the same change in the other. parting, digit_at and shown_at form
 * no sentences and count places from 0, the ones.
 */
#include "diagnosis/explanation.h"

#include <algorithm>
#include <optional>

#include "core/text.h"
#include "core/words.h"
#include "diagnosis/digits.h"

namespace diagnosis {

namespace {

// Marked with N_ so that the words can be collected for translation; they are translated when
// used, through translated().
const char* const COLUMNS[] = {N_("ones"), N_("tens"), N_("hundreds"), N_("thousands"), N_("ten thousands")};

std::string n(std::int64_t value) { return std::to_string(value); }

// A sentence of the catalogue with its numbers, each given as text.
template <typename... Numbers>
std::string said(const char* format, const Numbers&... numbers) {
    // The temporary strings live until the whole call ends, so the c_str() pointers hold while
    // format_text reads them. The format must have as many %s as there are arguments.
    return format_text(format, std::string(numbers).c_str()...);
}

std::string column(std::size_t place) {
    // Places past the last entry are all called "ten thousands", which keeps the index inside the
    // table.
    return format_text(_("In the %s column "), translated(COLUMNS[std::min<std::size_t>(place, 4)]));
}

// Addition: the first column where the child's rule acts, worked as written.
struct AddedColumn {
    // place counts from 0 at the ones. A number too short to reach the column has 0 there, and sum
    // already includes the carry into the column.
    std::size_t place;
    int top, bottom, sum, carry;  // carry: into this column
    bool last;
};

// Walks the right addition from the ones and returns the first column that meets the rule's
// condition. For 58 + 67 the ones make 15 and carry 1; ADD_FINAL_CARRY_DROPPED passes them by,
// since they are not the last column, and stops at the tens with sum 12 and carry 1.
std::optional<AddedColumn> column_where_rule_acts(ErrorId id, const Problem& p) {
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    std::size_t columns = std::max(top.size(), bottom.size());
    int carry = 0;
    for (std::size_t place = 0; place < columns; ++place) {
        int t = digit(top, place), b = digit(bottom, place), sum = t + b + carry;
        bool last = place + 1 == columns;
        // A dropped final carry needs a last column of 10 or more. A carry that is always added
        // goes wrong at the first column past the ones that receives none. Writing a whole sum is
        // wrong only before the last column, where another column follows. The other rules act at
        // the first sum of 10 or more.
        bool acts = id == ErrorId::ADD_FINAL_CARRY_DROPPED ? last && sum >= 10
                    : id == ErrorId::ADD_CARRY_ALWAYS     ? place > 0 && carry == 0
                    : id == ErrorId::ADD_WHOLE_COLUMN_SUM ? t + b >= 10 && !last
                                                           : sum >= 10;
        if (acts) return AddedColumn{place, t, b, sum, carry, last};
        // The carry of the right method, not the child's. Two digits and a carry make at most 9 +
        // 9 + 1 = 19, so it is 0 or 1.
        carry = sum / 10;
    }
    return std::nullopt;
}

std::string explain_addition(ErrorId id, const Problem& p) {
    std::optional<AddedColumn> at = column_where_rule_acts(id, p);
    if (!at) return "";
    const auto [place, t, b, sum, carry, last] = *at;
    // The carry wording serves ADD_FINAL_CARRY_DROPPED: the other rules that use this sentence
    // stop at the first sum of 10 or more, where no carry has come in yet.
    std::string make = carry ? said(_("%s and %s and the carry make %s. "), n(t), n(b), n(sum))
                             : said(_("%s and %s make %s. "), n(t), n(b), n(sum));
    switch (id) {
        case ErrorId::ADD_NO_CARRY:
            // The last column has no next column to carry to, so the 1 goes straight into the
            // answer.
            return column(place) + make +
                   (last ? said(_("The 1 is written in front of the %s."), n(sum % 10))
                         : said(_("We write the %s and carry the 1 to the next column."), n(sum % 10)));
        case ErrorId::ADD_WHOLE_COLUMN_SUM:
            return column(place) + said(_("you wrote all of %s. We write the %s and carry the 1 to the next column."),
                                        n(t + b), n((t + b) % 10));
        case ErrorId::ADD_CARRY_ALWAYS: {
            // place - 1 cannot wrap below zero: ADD_CARRY_ALWAYS acts only from place 1 on.
            Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
            return column(place) +
                   said(_("you added a carry of 1, but the column before made only %s. We carry 1 only when a "
                          "column makes 10 or more."),
                        n(digit(top, place - 1) + digit(bottom, place - 1)));
        }
        case ErrorId::ADD_FINAL_CARRY_DROPPED:
            return column(place) + make + said(_("The 1 of %s is written in front of the answer."), n(sum));
        case ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED:
            return column(place) + make +
                   said(_("We write the %s and carry the %s, not the other way round."), n(sum % 10), n(sum / 10));
        default:
            return "";
    }
}

// Subtraction: the written method, column by column, until the child's rule acts.

std::string explain_subtraction(ErrorId id, const Problem& p) {
    // written keeps the digits as posed, while top changes with each borrow. Both are needed to
    // tell a 0 in the problem from a digit that a borrow brought down to 0.
    const Digits written = digits_of(p.top), bottom = digits_of(p.bottom);
    Digits top = written;
    std::size_t columns = top.size();
    std::vector<bool> lent(columns, false);
    for (std::size_t place = 0; place < columns; ++place) {
        int b = digit(bottom, place);
        // A posed 0 that has lent is worked as 9 and no longer counts as 0 take away something. In
        // 402 - 135 the ones borrow through the tens, so the tens are 9 take away 3 and neither
        // zero rule acts there.
        if (written[place] == 0 && !lent[place] && b != 0) {
            if (id == ErrorId::SUB_ZERO_MINUS_N_IS_N || id == ErrorId::SUB_ZERO_MINUS_N_IS_ZERO)
                return column(place) + said(_("you wrote %s for 0 take away %s. When the top digit is 0, we borrow "
                                              "from the next column."),
                                            id == ErrorId::SUB_ZERO_MINUS_N_IS_N ? n(b) : "0", n(b));
        }
        // The bottom number must really have a 0 here, not just end before this place. A top digit
        // of 0 is passed over, because 0 take away 0 is 0 by either rule.
        if (id == ErrorId::SUB_N_MINUS_ZERO_IS_ZERO && place < bottom.size() && b == 0 && top[place] != 0)
            return column(place) +
                   said(_("you wrote 0 for %s take away 0. Taking away 0 leaves %s."), n(top[place]), n(top[place]));
        // Every rule still in play needs a column that has to borrow. SUB_SMALLER_FROM_LARGER
        // stops at the first one, before any digit has changed.
        if (top[place] < b) {
            if (id == ErrorId::SUB_SMALLER_FROM_LARGER)
                return column(place) + said(_("you took %s from %s. When the top digit is smaller, we borrow from "
                                              "the next column."),
                                            n(top[place]), n(b));
            // Looks for the nearest higher place that has something to lend, passing over zeros.
            std::size_t from = place + 1;
            while (from < columns && top[from] == 0) ++from;
            // No lender exists only if the top number is smaller than the bottom one, which
            // Problem rules out; then there is nothing to say.
            if (from == columns) return "";
            std::string lender = n(top[from]), less = n(top[from] - 1);
            bool across_zero = from > place + 1;
            if (id == ErrorId::SUB_BORROW_NO_DECREMENT)
                return column(place) +
                       (across_zero
                            ? said(_("you borrowed, but the 0 next to it stayed 0. The 0 becomes 9 and the %s becomes %s."),
                                   lender, less)
                            : said(_("you borrowed, but the %s next to it stayed %s. When we borrow from it, it becomes "
                                     "%s."),
                                   lender, lender, less));
            // These two rules need a 0 between the column and its lender; a plain borrow is
            // carried out and the walk goes on. In 4025 - 138 the ones borrow from the 2, leaving
            // 1 ten; the tens then find 0 hundreds and borrow from the 4, and here the rule acts.
            if (across_zero && id == ErrorId::SUB_BORROW_ACROSS_ZERO)
                return column(place) + said(_("you borrowed across the 0, but the %s beyond it stayed %s. The 0 "
                                              "becomes 9 and the %s becomes %s."),
                                            lender, lender, lender, less);
            if (across_zero && id == ErrorId::SUB_STOPS_BORROW_AT_ZERO)
                return column(place) + said(_("you borrowed from the 0 and it stayed 0. A 0 has nothing to lend: we "
                                              "borrow from the %s, so the 0 becomes 9 and the %s becomes %s."),
                                            lender, lender, less);
            // The borrow keeps the number's value: one from the lender becomes 9 in each zero
            // passed and 10 in this column, so 402 is worked as 3 hundreds, 9 tens and 12 ones.
            // Later columns must see these changed digits.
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
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    // Both tables are indexed by row and have three entries, hence the row < 3 bound below. The
    // ones row is not shifted, so the loop starts at row 1.
    const char* const ROW_PLACES[] = {"", N_("one place to the left, under the tens"),
                                      N_("two places to the left, under the hundreds")};
    const char* const PLACE_WORDS[] = {N_("ones"), N_("tens"), N_("hundreds")};
    switch (id) {
        case ErrorId::MUL_NO_SHIFT:
            // Takes the lowest row past the ones with a digit other than 0, as a row of zeros
            // would not show the missing shift.
            for (std::size_t row = 1; row < bottom.size() && row < 3; ++row)
                if (bottom[row] != 0)
                    return said(_("The row for the %s of %s starts %s, because that %s means %s %s."), n(bottom[row]),
                                n(p.bottom), translated(ROW_PLACES[row]), n(bottom[row]), n(bottom[row]),
                                translated(PLACE_WORDS[row]));
            return "";
        case ErrorId::MUL_COLUMN_BY_COLUMN:
            return said(_("You multiplied only the digits that stand one above the other. Each digit of %s "
                          "multiplies every digit of %s."),
                        n(p.bottom), n(p.top));
        case ErrorId::MUL_ZERO_ROW_SKIPPED:
            return said(_("You left out the row for the 0 of %s, so the next row stands too far to the right. Each "
                          "row moves one more place to the left, the 0's row too."),
                        n(p.bottom));
        default:
            break;
    }
    // The errors left act inside a single product, so each row is worked digit by digit in the
    // right way until one does.
    for (int d : bottom) {
        // Starts again at 0 for each row; a carry never passes from one row to the next.
        int carry = 0;
        for (std::size_t place = 0; place < top.size(); ++place) {
            int t = top[place], product = t * d;
            bool last = place + 1 == top.size();
            // Exactly one factor is 0, so t + d is the other factor, the digit the sentence says
            // was written: 0 times 6 gives "not 6". With both 0 the rule gives the right product
            // anyway.
            if (id == ErrorId::MUL_ZERO_TIMES_IS_DIGIT && (t == 0 || d == 0) && t + d != 0)
                return said(_("%s times %s is 0, not %s. Any number times 0 is 0."), n(t), n(d), n(t + d));
            if (id == ErrorId::MUL_NO_CARRY && product + carry >= 10)
                return (carry ? said(_("%s times %s and the carry %s make %s. "), n(t), n(d), n(carry), n(product + carry))
                              : said(_("%s times %s make %s. "), n(t), n(d), n(product + carry))) +
                       (last ? said(_("We write the %s with the %s in front of it."), n((product + carry) % 10),
                                    n((product + carry) / 10))
                             : said(_("We write the %s and carry the %s to the next place."), n((product + carry) % 10),
                                    n((product + carry) / 10)));
            // Without a carry the order makes no difference. In 27 times 4 the ones make 28 and
            // carry 2; the tens are rightly 2 times 4 plus 2, or 10, but adding first gives 4
            // times 4, or 16.
            if (id == ErrorId::MUL_CARRY_BEFORE_MULTIPLY && carry != 0 && d > 1)
                return said(_("You added the carry %s to the %s before multiplying. We multiply %s by %s first, then "
                              "add the carry %s."),
                            n(carry), n(t), n(t), n(d), n(carry));
            carry = (product + carry) / 10;
        }
    }
    return "";
}

// One step of long division: the partial dividend, its quotient digit and
// what is left, the place of that digit (0 the ones), and the digit brought
// down after it (none after the last step).
struct DivisionStep {
    // partial is always quotient times the divisor plus remainder, with the remainder below the
    // divisor.
    std::int64_t partial, quotient, remainder;
    std::size_t place;
    std::optional<int> brought_down;
    bool first;
};

// The steps from the first partial dividend on, each handed to `step` until it
// says something; "" when no step does.
template <typename Step>
std::string division_steps(const Problem& p, Step step) {
    // Works 612 by 6 in three steps: 6 gives 1 at the hundreds, the 1 brought down gives 0 at the
    // tens, and 12 gives 2 at the ones. The divisor must be at least 1.
    Digits leading = digits_of(p.top);
    std::vector<int> dividend(leading.rbegin(), leading.rend());
    // Index of the next digit to bring down. The digits not yet used number dividend.size() -
    // next, which is also the place of the current quotient digit.
    std::size_t next = 0;
    // Grows until the divisor goes into it or the digits run out. A dividend smaller than the
    // divisor therefore has one step, with quotient 0.
    std::int64_t partial = 0;
    while (partial < p.bottom && next < dividend.size()) partial = partial * 10 + dividend[next++];
    // Past the first step, partial is a remainder below the divisor with one digit added, so the
    // quotient stays a single digit.
    for (bool first = true;; first = false) {
        std::int64_t q = partial / p.bottom;
        DivisionStep at{partial, q, partial - q * p.bottom, dividend.size() - next,
                        next < dividend.size() ? std::optional<int>(dividend[next]) : std::nullopt, first};
        if (std::string told = step(at); !told.empty()) return told;
        // Tested before the next digit is read, so dividend[next] below is within the digits.
        if (!at.brought_down) return "";
        partial = at.remainder * 10 + dividend[next++];
    }
}

// Division: the steps of long division from the first partial dividend.

std::string explain_division(ErrorId id, const Problem& p) {
    Answer right = right_answer(p);
    std::string divisor = n(p.bottom);
    switch (id) {
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR:
            // A quotient one too small leaves one divisor more over: 17 by 5 is 3 remainder 2, so
            // the remainder named is 7.
            return said(_("Your remainder %s is not less than %s, so %s goes in one more time."),
                        n(right.remainder + p.bottom), divisor, divisor);
        case ErrorId::DIV_REMAINDER_IGNORED:
            return said(_("%s divided by %s leaves %s over. We write it after R=."), n(p.top), divisor,
                        n(right.remainder));
        default:
            break;
    }
    return division_steps(p, [&](const DivisionStep& step) -> std::string {
        // A 0 at the first step is not a dropped one: it arises when the whole dividend is smaller
        // than the divisor. In 612 by 6 the second step, 6 into 1, is the one told.
        if (id == ErrorId::DIV_ZERO_DROPPED && step.quotient == 0 && !step.first)
            return said(_("%s does not go into %s, so we write 0 in the quotient."), divisor, n(step.partial));
        // What is left after the last step is the answer's remainder, so a digit still to bring
        // down is required. In 75 by 3 the first step leaves 1, and the 5 beside it makes 15.
        if (id == ErrorId::DIV_STEP_REMAINDER_DROPPED && step.remainder != 0 && step.brought_down)
            return said(_("After %s into %s you left out the remainder %s. We bring the %s down beside the %s to "
                          "make %s."),
                        divisor, n(step.partial), n(step.remainder), n(*step.brought_down), n(step.remainder),
                        n(step.remainder * 10 + *step.brought_down));
        return "";
    });
}

// The idea behind a step, in place value: what the digits of a column are
// worth, said from another side than the step's sentence.

// A place's value named, one and many: "ten", "tens".
struct PlaceName {
    const char* one;
    const char* many;
};
// Singular and plural are kept as separate words so that each can be translated by itself.
const PlaceName PLACE_NAMES[] = {{N_("one"), N_("ones")},
                                 {N_("ten"), N_("tens")},
                                 {N_("hundred"), N_("hundreds")},
                                 {N_("thousand"), N_("thousands")},
                                 {N_("ten thousand"), N_("ten thousands")}};

// Places above 4 share the last entry, as in column().
const PlaceName& place_name(std::size_t place) { return PLACE_NAMES[std::min<std::size_t>(place, 4)]; }
// "1 ten", "13 ones".
std::string amount(std::int64_t count, std::size_t place) {
    // Only a count of exactly 1 takes the singular; 0 takes the plural, as in "0 tens".
    return n(count) + " " + translated(count == 1 ? place_name(place).one : place_name(place).many);
}
// "4 hundreds, 9 tens and 13 ones".
std::string amounts(const std::vector<std::string>& parts) {
    std::string out;
    // The last part is joined by "and", those between by commas; a single part stands alone.
    for (std::size_t k = 0; k < parts.size(); ++k)
        out += (k == 0 ? "" : k + 1 == parts.size() ? std::string(_(" and ")) : std::string(", ")) + parts[k];
    return out;
}

// A column's sum of 10 or more: "13 ones make 1 ten and 3 ones."
std::string ten_made(int sum, std::size_t place) {
    // Says exactly 1 of the next place, so sum must lie from 10 to 19, as an addition column's sum
    // of 10 or more does.
    return said(_("%s make %s and %s."), amount(sum, place), amount(1, place + 1), amount(sum % 10, place));
}

std::string addition_idea(ErrorId id, const Problem& p) {
    std::optional<AddedColumn> at = column_where_rule_acts(id, p);
    if (!at) return "";
    std::size_t place = at->place;
    // This rule acts where no carry arrived, so its idea is about the column before; place is at
    // least 1 here.
    if (id == ErrorId::ADD_CARRY_ALWAYS) {
        Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
        return said(_("A carry is a ten made in the column before. There %s and %s make %s, less than ten: "
                      "there is nothing to carry."),
                    amount(digit(top, place - 1), place - 1), amount(digit(bottom, place - 1), place - 1),
                    amount(digit(top, place - 1) + digit(bottom, place - 1), place - 1));
    }
    // The other rules stop at a column of 10 or more. For the tens of 58 + 67 this says that 12
    // tens make 1 hundred and 2 tens, and that the hundred goes to the hundreds column.
    return ten_made(at->sum, place) + " " +
           said(_("The %s goes to the %s column, where the %s are counted."), translated(place_name(place + 1).one),
                translated(place_name(place + 1).many), translated(place_name(place + 1).many));
}

// Subtraction: a borrow is a change of one of a place into ten of the place below.
std::string borrowing_idea(const Digits& top, std::size_t place, std::size_t from) {
    // top holds the digits just before this borrow, with a lender above 0 at from and zeros
    // between it and place.
    std::string idea = said(_("The %s in the %s is %s."), n(top[from]), translated(place_name(from).many),
                            amount(top[from], from));
    // Names the empty places between, the highest first, to show why the change must start further
    // up.
    if (from > place + 1) {
        std::vector<std::string> none;
        for (std::size_t zero = from - 1; zero > place; --zero) none.push_back(translated(place_name(zero).many));
        idea += " " + said(_("There are no %s to change."), amounts(none));
    }
    // One change for each place crossed, downwards. For 402 with the ones borrowing: one hundred
    // into ten tens, then one ten into ten ones.
    std::string changes;
    for (std::size_t at = from; at > place; --at)
        changes += (at == from ? "" : std::string(_(", then "))) +
                   said(_("one %s into ten %s"), translated(place_name(at).one), translated(place_name(at - 1).many));
    std::vector<std::string> after;
    // The test comes before the decrement, so the body runs from the lender down to place itself
    // and ends properly even at place 0 with an unsigned index. For 402 it lists 3 hundreds, 9
    // tens and 12 ones.
    for (std::size_t at = from + 1; at-- > place;)
        after.push_back(amount(at == from ? top[at] - 1 : at == place ? top[at] + 10 : 9, at));
    return idea + " " + said(_("We change %s: %s."), changes, amounts(after));
}

// Repeats the walk of explain_subtraction, handing the digits to borrowing_idea at the column
// where the rule acts.
std::string subtraction_idea(ErrorId id, const Problem& p) {
    const Digits written = digits_of(p.top), bottom = digits_of(p.bottom);
    Digits top = written;
    std::size_t columns = top.size();
    for (std::size_t place = 0; place < columns; ++place) {
        int b = digit(bottom, place);
        if (id == ErrorId::SUB_N_MINUS_ZERO_IS_ZERO && place < bottom.size() && b == 0 && top[place] != 0)
            return said(_("%s take away no %s leave %s: taking away nothing changes nothing."), amount(top[place], place),
                        translated(place_name(place).many), amount(top[place], place));
        if (top[place] >= b) continue;
        std::size_t from = place + 1;
        while (from < columns && top[from] == 0) ++from;
        if (from == columns) return "";
        // Both tests are needed: a posed 0 that has lent now holds 9, and a posed 1 that has lent
        // holds 0 without having been written as 0.
        bool zero_written = written[place] == 0 && top[place] == 0;
        bool across = from > place + 1;
        // Two rules need a borrow across a 0 and two need a posed 0 on top;
        // SUB_SMALLER_FROM_LARGER and SUB_BORROW_NO_DECREMENT act at the first borrow of any kind.
        bool acts = id == ErrorId::SUB_BORROW_ACROSS_ZERO || id == ErrorId::SUB_STOPS_BORROW_AT_ZERO ? across
                    : id == ErrorId::SUB_ZERO_MINUS_N_IS_N || id == ErrorId::SUB_ZERO_MINUS_N_IS_ZERO
                        ? zero_written
                        : id == ErrorId::SUB_SMALLER_FROM_LARGER || id == ErrorId::SUB_BORROW_NO_DECREMENT;
        if (acts) return borrowing_idea(top, place, from);
        // The rule does not act here, so the borrow is carried out for the higher columns to see
        // the right digits.
        top[place] += 10;
        for (std::size_t zero = place + 1; zero < from; ++zero) top[zero] = 9;
        top[from] -= 1;
    }
    return "";
}

std::string multiplication_idea(ErrorId id, const Problem& p) {
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    switch (id) {
        case ErrorId::MUL_NO_SHIFT:
        case ErrorId::MUL_ZERO_ROW_SKIPPED:
            // A skipped zero row shows in the row right above a 0, a missing shift in the first
            // row above the ones that is not 0. For 23 times 104 with the zero row skipped, the 1
            // is 1 hundred, so the row is 23 hundreds, or 2300.
            for (std::size_t row = 1; row < bottom.size(); ++row)
                if (bottom[row] != 0 && (id == ErrorId::MUL_NO_SHIFT || bottom[row - 1] == 0))
                    return said(_("The %s in %s is %s, so %s times it is %s, or %s."), n(bottom[row]), n(p.bottom),
                                amount(bottom[row], row), n(p.top), amount(p.top * bottom[row], row),
                                n(p.top * bottom[row] * (row == 1 ? 10 : 100)));
            return "";
        case ErrorId::MUL_COLUMN_BY_COLUMN: {
            std::vector<std::string> parts;
            // Runs from the highest place down and keeps the zeros, so 104 reads as 1 hundred, 0
            // tens and 4 ones.
            for (std::size_t place = bottom.size(); place-- > 0;) parts.push_back(amount(bottom[place], place));
            return said(_("%s is %s: all of %s is taken that many times, not one digit of it."), n(p.bottom),
                        amounts(parts), n(p.top));
        }
        default:
            break;
    }
    // The amounts are named by the place of the top number's digit; the bottom digit d is spoken
    // of as a plain count of times.
    for (int d : bottom) {
        int carry = 0;
        for (std::size_t place = 0; place < top.size(); ++place) {
            int t = top[place], product = t * d;
            // The wording depends on which factor is 0: groups of nothing when it is the top
            // digit, no groups at all when it is the bottom one.
            if (id == ErrorId::MUL_ZERO_TIMES_IS_DIGIT && (t == 0 || d == 0) && t + d != 0)
                return t == 0 ? said(_("%s times no %s is no %s: %s groups of nothing are nothing."), n(d),
                                     translated(place_name(place).many), translated(place_name(place).many), n(d))
                              : said(_("No groups of %s are nothing: %s times 0 is 0."), n(t), n(t));
            if (id == ErrorId::MUL_NO_CARRY && product + carry >= 10) {
                // Unlike a column of an addition, a product can pass on more than 1: 4 times 7
                // ones is 28 ones, that is 2 tens and 8 ones.
                int made = product + carry;
                std::string split = said(_("that is %s and %s, and the %s column takes the %s."),
                                         amount(made / 10, place + 1), amount(made % 10, place),
                                         translated(place_name(place + 1).many), amount(made / 10, place + 1));
                return (carry ? said(_("%s times %s and the carry make %s: "), n(d), amount(t, place), amount(made, place))
                              : said(_("%s times %s is %s: "), n(d), amount(t, place), amount(made, place))) +
                       split;
            }
            // Shows that the carry already counts in this place. For 27 times 4 the carry 2 is 2
            // tens, 4 times 2 tens is 8 tens, and together they make 10 tens.
            if (id == ErrorId::MUL_CARRY_BEFORE_MULTIPLY && carry != 0 && d > 1)
                return said(_("The carry %s is %s already made. %s times %s is %s; then the carry is added: %s."),
                            n(carry), amount(carry, place), n(d), amount(t, place), amount(product, place),
                            amount(product + carry, place));
            carry = (product + carry) / 10;
        }
    }
    return "";
}

std::string division_idea(ErrorId id, const Problem& p) {
    Answer right = right_answer(p);
    switch (id) {
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR:
            return said(_("%s left over still make one more group of %s: what is left is always less than %s."),
                        n(right.remainder + p.bottom), n(p.bottom), n(p.bottom));
        case ErrorId::DIV_REMAINDER_IGNORED:
            return said(_("%s is %s groups of %s and %s more. The %s left over is the remainder."), n(p.top),
                        n(right.value), n(p.bottom), n(right.remainder), n(right.remainder));
        default:
            break;
    }
    return division_steps(p, [&](const DivisionStep& step) -> std::string {
        std::size_t place = step.place;
        // In 612 by 6, 1 ten cannot make a group of 6, so 0 tens hold the ones in their place. At
        // the ones there is no lower place, and place - 1 would wrap, so the ones are named again.
        if (id == ErrorId::DIV_ZERO_DROPPED && step.quotient == 0 && !step.first)
            return said(_("%s cannot make a group of %s: there are 0 %s in the quotient, and the 0 keeps the %s in "
                          "their place."),
                        amount(step.partial, place), n(p.bottom), translated(place_name(place).many),
                        translated(place_name(place > 0 ? place - 1 : 0).many));
        // A digit still to bring down means that place is at least 1, so place - 1 is valid. In 75
        // by 3 the 1 ten left over is 10 ones, and with the 5 ones makes 15 ones.
        if (id == ErrorId::DIV_STEP_REMAINDER_DROPPED && step.remainder != 0 && step.brought_down)
            return said(_("The %s left over is %s, that is %s: with the %s brought down they make %s."),
                        n(step.remainder), amount(step.remainder, place), amount(step.remainder * 10, place - 1),
                        amount(*step.brought_down, place - 1), amount(step.remainder * 10 + *step.brought_down, place - 1));
        return "";
    });
}

}  // namespace

// The shows() test keeps a sentence from blaming a rule that gives the right answer on this
// problem. The id must belong to the problem's operation, as erring_answer requires.
std::string explain_step(ErrorId id, const Problem& problem) {
    if (!shows(id, problem)) return "";
    switch (problem.operation) {
        case Operation::ADDITION: return explain_addition(id, problem);
        case Operation::SUBTRACTION: return explain_subtraction(id, problem);
        case Operation::MULTIPLICATION: return explain_multiplication(id, problem);
        case Operation::DIVISION: return explain_division(id, problem);
    }
    return "";
}

// Finds the lowest place where the two numbers differ, the ones first, as the columns are worked.
// The remainder is compared only once all the digits agree.
std::optional<Parting> parting(const Problem& problem, const Answer& written) {
    Answer right = right_answer(problem);
    Digits mine = digits_of(written.value), theirs = digits_of(right.value);
    for (std::size_t place = 0; place < std::max(mine.size(), theirs.size()); ++place) {
        std::optional<int> wrote = place < mine.size() ? std::optional<int>(mine[place]) : std::nullopt;
        int should = digit(theirs, place);
        // A missing digit is not the same as a 0, so 5 for 105 parts at the tens with nothing
        // written. A place beyond the right number always parts: 105 for 5 gives a written 0 at
        // the tens, although should is 0 there too.
        if (place >= theirs.size() || wrote != should)
            return Parting{static_cast<int>(place), wrote, should};
    }
    if (written.remainder != right.remainder)
        return Parting{REMAINDER_PLACE, static_cast<int>(written.remainder), static_cast<int>(right.remainder)};
    return std::nullopt;
}

// REMAINDER_PLACE stands for the whole remainder, not a digit, and is tested first so that it is
// not taken for a place of the number.
std::optional<int> digit_at(const Answer& answer, int place) {
    if (place == REMAINDER_PLACE) return static_cast<int>(answer.remainder);
    Digits digits = digits_of(answer.value);
    // Negative places are turned away before the cast, which would make them huge. Unlike digit(),
    // a place past the number gives nothing rather than 0.
    if (place < 0 || static_cast<std::size_t>(place) >= digits.size()) return std::nullopt;
    return digits[static_cast<std::size_t>(place)];
}

std::vector<int> shown_at(ErrorId id, const Problem& problem) {
    Answer right = right_answer(problem), erring = erring_answer(id, problem);
    std::vector<int> places;
    int longest = static_cast<int>(std::max(digits_of(right.value).size(), digits_of(erring.value).size()));
    // Goes by the longer number, so a place that only one of them has counts as different: 12
    // against a right 102 gives places 1 and 2. The places come out in rising order, with the
    // remainder last.
    for (int place = 0; place < longest; ++place)
        if (digit_at(right, place) != digit_at(erring, place)) places.push_back(place);
    if (right.remainder != erring.remainder) places.push_back(REMAINDER_PLACE);
    return places;
}

// The same gate and choice by operation as explain_step, but the step is told by what its digits
// are worth.
std::string explain_idea(ErrorId id, const Problem& problem) {
    if (!shows(id, problem)) return "";
    switch (problem.operation) {
        case Operation::ADDITION: return addition_idea(id, problem);
        case Operation::SUBTRACTION: return subtraction_idea(id, problem);
        case Operation::MULTIPLICATION: return multiplication_idea(id, problem);
        case Operation::DIVISION: return division_idea(id, problem);
    }
    return "";
}

}  // namespace diagnosis
