/*
 * Sorts a posed problem under the skills it calls on by working through its digits. problem_skills
 * finds the operation by the tutor's name, checks the operands digit by digit or compares them
 * directly, and returns the skill names; an unknown tutor gets an empty list. The names returned
 * have to match those of SKILL_ORDER letter for letter, since pupil_table looks the tallies up by
 * that list and prints no others.
 */
#include "core/words.h"
#include "report/problem_skills.h"

#include "operations/operations.h"

namespace report {

namespace {

// Column addition: a column's sum with its carry in reaching ten.
bool carries(int top, int bottom) {
    // Ones first: 47 + 35 stops at 7 + 5 = 12, while 41 + 35 runs out of digits without reaching
    // ten.
    for (int carry = 0; top > 0 || bottom > 0; top /= 10, bottom /= 10) {
        carry = (top % 10 + bottom % 10 + carry) >= 10;
        if (carry) return true;
    }
    return false;
}

struct Borrows {
    bool any = false;
    bool across_zero = false;  // from a 0 digit, which must borrow in its turn
};

// In 305 - 178 the ones 5 are less than 8, so the tens must lend; their 0 becomes -1, below 7, so
// across_zero is set and the hundreds lend too.
Borrows borrows(int top, int bottom) {
    Borrows found;
    bool borrowed = false;
    for (; top > 0 || bottom > 0; top /= 10, bottom /= 10) {
        int digit = top % 10 - (borrowed ? 1 : 0);
        if (borrowed && top % 10 == 0) found.across_zero = true;
        borrowed = digit < bottom % 10;
        found.any = found.any || borrowed;
    }
    return found;
}

// A quotient with a 0 digit: a place where the divisor did not go (615 / 3 = 205).
bool zero_in_quotient(int dividend, int divisor) {
    if (divisor == 0) return false;
    for (int quotient = dividend / divisor; quotient >= 10; quotient /= 10)
        if (quotient % 10 == 0 || quotient / 10 % 10 == 0) return true;
    return false;
}

}  // namespace

namespace {

constexpr std::string_view SKILL_ORDER[] = {
    N_("adding without carrying"), N_("carrying"),
    N_("subtracting without borrowing"), N_("borrowing"), N_("borrowing across zero"),
    N_("one-digit multiplier"), N_("partial products"),
    N_("exact division"), N_("remainders"), N_("zeros in the quotient"),
};

}  // namespace

std::span<const std::string_view> skill_order() { return SKILL_ORDER; }

std::vector<std::string> problem_skills(const std::string& tutor, int top, int bottom) {
    const operations::Operation* operation = operations::find(tutor);
    if (!operation) return {};
    switch (operation->id) {
        case operations::Id::ADDITION: return {carries(top, bottom) ? "carrying" : "adding without carrying"};
        case operations::Id::SUBTRACTION: {
            Borrows b = borrows(top, bottom);
            if (!b.any) return {"subtracting without borrowing"};
            if (b.across_zero) return {"borrowing", "borrowing across zero"};
            return {"borrowing"};
        }
        case operations::Id::MULTIPLICATION: return {bottom >= 10 ? "partial products" : "one-digit multiplier"};
        case operations::Id::DIVISION: {
            // The two names add up: 617 / 3 is 205 remainder 2 and gets both. Exact division
            // stands only when neither applies.
            std::vector<std::string> skills;
            if (bottom != 0 && top % bottom != 0) skills.push_back("remainders");
            if (zero_in_quotient(top, bottom)) skills.push_back("zeros in the quotient");
            if (skills.empty()) skills.push_back("exact division");
            return skills;
        }
    }
    return {};
}

}  // namespace report
