/*
 * Works out what a pupil with one fixed misconception would write for a problem, by running the
 * written method digit by digit with that one step changed. erring_answer picks the procedure for
 * an error: columns for addition and subtraction, rows for multiplication, steps for division.
 * Digits are held ones first, and the column results are joined into a number by read_written.
 * shows compares the outcome with right_answer, which tells whether a problem can reveal the
 * error. The table of errors is checked at compile time against the operations' own lists.
 */
#include "diagnosis/catalogue.h"

#include "diagnosis/digits.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace diagnosis {

namespace {

// An error as its operation's row lists it.
constexpr ErrorEntry listed(ErrorId id, std::string_view name) {
    // A name that no operation lists falls back to Operation{} here, but it cannot get through the
    // build: the static_assert below compares each name with the operations' lists.
    return {id, name, operations::operation_of_error(name).value_or(Operation{})};
}

// entry() indexes this table with the ErrorId's value, so the lines must stand in the enum's
// order. The assert below compares names only, not ids.
constexpr std::array<ErrorEntry, ERROR_COUNT> CATALOGUE = {{
    listed(ErrorId::ADD_NO_CARRY, "add-no-carry"),
    listed(ErrorId::ADD_WHOLE_COLUMN_SUM, "add-whole-column-sum"),
    listed(ErrorId::ADD_CARRY_ALWAYS, "add-carry-always"),
    listed(ErrorId::ADD_FINAL_CARRY_DROPPED, "add-final-carry-dropped"),
    listed(ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED, "add-digit-and-carry-swapped"),
    listed(ErrorId::SUB_SMALLER_FROM_LARGER, "sub-smaller-from-larger"),
    listed(ErrorId::SUB_BORROW_NO_DECREMENT, "sub-borrow-no-decrement"),
    listed(ErrorId::SUB_BORROW_ACROSS_ZERO, "sub-borrow-across-zero"),
    listed(ErrorId::SUB_STOPS_BORROW_AT_ZERO, "sub-stops-borrow-at-zero"),
    listed(ErrorId::SUB_ZERO_MINUS_N_IS_N, "sub-zero-minus-n-is-n"),
    listed(ErrorId::SUB_ZERO_MINUS_N_IS_ZERO, "sub-zero-minus-n-is-zero"),
    listed(ErrorId::SUB_N_MINUS_ZERO_IS_ZERO, "sub-n-minus-zero-is-zero"),
    listed(ErrorId::MUL_NO_SHIFT, "mul-no-shift"),
    listed(ErrorId::MUL_NO_CARRY, "mul-no-carry"),
    listed(ErrorId::MUL_CARRY_BEFORE_MULTIPLY, "mul-carry-before-multiply"),
    listed(ErrorId::MUL_ZERO_TIMES_IS_DIGIT, "mul-zero-times-is-digit"),
    listed(ErrorId::MUL_COLUMN_BY_COLUMN, "mul-column-by-column"),
    listed(ErrorId::MUL_ZERO_ROW_SKIPPED, "mul-zero-row-skipped"),
    listed(ErrorId::DIV_ZERO_DROPPED, "div-zero-dropped"),
    listed(ErrorId::DIV_STEP_REMAINDER_DROPPED, "div-step-remainder-dropped"),
    listed(ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR, "div-remainder-not-less-than-divisor"),
    listed(ErrorId::DIV_REMAINDER_IGNORED, "div-remainder-ignored"),
}};

// Each row's errors are its slice of the catalogue, the rows' slices one after the other.
constexpr bool rows_slice_the_catalogue() {
    // k runs on across the rows. It is tested against the size before it indexes, and the last
    // comparison catches catalogue entries that no row claims.
    std::size_t k = 0;
    for (const operations::Operation& row : operations::OPERATIONS)
        for (const operations::OperationError& error : row.errors)
            if (k == CATALOGUE.size() || CATALOGUE[k++].name != error.id) return false;
    return k == CATALOGUE.size();
}
static_assert(rows_slice_the_catalogue(), "the catalogue is the operations' slices, in their order");

// Column results written side by side, the leftmost column's first; each
// result is written in full, so one may be two digits.
std::int64_t read_written(const std::vector<std::int64_t>& ones_first) {
    // Written and read back in a buffer of its own: this runs for every error
    // tried on every answer a report reads.
    char text[256];
    char* end = text;
    // Goes from the leftmost column to the ones: {15, 11} is written "1115" and read as 1115. A
    // full buffer sets end to null, which stops the loop and leads to the slower reading below.
    for (auto piece = ones_first.rbegin(); piece != ones_first.rend() && end; ++piece) {
        auto written = std::to_chars(end, text + sizeof text, *piece);
        end = written.ec == std::errc() ? written.ptr : nullptr;
    }
    std::int64_t read = 0;
    if (end) {
        auto [stop, error] = std::from_chars(text, end, read);
        if (error == std::errc() && stop != text) return read;
    }
    // Read as the C library reads it, its faults too (nothing written, a number too large).
    std::string whole;
    for (auto piece = ones_first.rbegin(); piece != ones_first.rend(); ++piece) whole += std::to_string(*piece);
    // std::stoll throws when no column was written or the number does not fit, so a caller gets an
    // exception and not a made-up answer.
    return std::stoll(whole);
}

// Addition.

Answer add_by_columns(const Problem& p, ErrorId id) {
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    std::size_t columns = std::max(top.size(), bottom.size());
    std::vector<std::int64_t> written;
    int carry = 0;
    // For 57 + 68 the column sums are 15 and 11. Without carrying that gives 15, with whole sums
    // 1115, and with the final carry dropped 25. Carrying always shows in 12 + 34, which becomes
    // 56.
    for (std::size_t place = 0; place < columns; ++place) {
        int sum = digit(top, place) + digit(bottom, place);
        bool last = place + 1 == columns;
        switch (id) {
            case ErrorId::ADD_NO_CARRY:
                written.push_back(sum % 10);
                break;
            case ErrorId::ADD_WHOLE_COLUMN_SUM:
                written.push_back(sum);
                break;
            case ErrorId::ADD_CARRY_ALWAYS:
                // The carry of 1 is added whatever came before; only a column
                // that really reached 10 writes a final carry.
                if (place > 0) sum += 1;
                written.push_back(sum % 10);
                if (last && sum >= 10) written.push_back(1);
                break;
            case ErrorId::ADD_FINAL_CARRY_DROPPED:
                sum += carry;
                written.push_back(sum % 10);
                carry = sum / 10;
                break;
            case ErrorId::ADD_DIGIT_AND_CARRY_SWAPPED:
                sum += carry;
                // The tens digit is written and the ones digit carried. In 57 + 68, 15 writes 1
                // and carries 5, then 11 + 5 = 16 writes 1 and carries 6, which is written in
                // front: 611.
                written.push_back(sum >= 10 ? sum / 10 : sum);
                carry = sum >= 10 ? sum % 10 : 0;
                if (last && carry) written.push_back(carry);
                break;
            default:
                break;
        }
    }
    return {read_written(written), 0};
}

// Subtraction: the written method with one of the child's rules in place of
// a step of it.

enum class Lending { RIGHT, NONE, ZERO_TO_NINE_ONLY, NOT_FROM_ZERO };

// The defaults describe the right method, so a rule names just the step in which the child departs
// from it.
struct SubtractionRule {
    Lending lending = Lending::RIGHT;
    bool smaller_from_larger = false;
    // A column whose top 0 as written no borrowing has reached, under a
    // digit N that is not 0: what it writes (N or 0), or -1 for the right way.
    int zero_minus_n = -1;
    bool n_minus_zero_is_zero = false;
};

SubtractionRule subtraction_rule(ErrorId id) {
    switch (id) {
        case ErrorId::SUB_SMALLER_FROM_LARGER: return {Lending::NONE, true};
        case ErrorId::SUB_BORROW_NO_DECREMENT: return {Lending::NONE};
        case ErrorId::SUB_BORROW_ACROSS_ZERO: return {Lending::ZERO_TO_NINE_ONLY};
        case ErrorId::SUB_STOPS_BORROW_AT_ZERO: return {Lending::NOT_FROM_ZERO};
        case ErrorId::SUB_ZERO_MINUS_N_IS_N: return {.zero_minus_n = 1};
        case ErrorId::SUB_ZERO_MINUS_N_IS_ZERO: return {.zero_minus_n = 0};
        case ErrorId::SUB_N_MINUS_ZERO_IS_ZERO: return {.n_minus_zero_is_zero = true};
        default: return {};
    }
}

Answer subtract_by_columns(const Problem& p, const SubtractionRule& rule) {
    // written_top keeps the digits as the problem shows them, while top changes with each
    // borrowing. The zero-minus-N rule needs the former, the subtraction itself the latter.
    const Digits written_top = digits_of(p.top), bottom = digits_of(p.bottom);
    Digits top = written_top;
    std::size_t columns = std::max(top.size(), bottom.size());
    top.resize(columns, 0);
    std::vector<bool> lent(columns, false);  // borrowing has reached the column
    std::vector<std::int64_t> written;
    for (std::size_t place = 0; place < columns; ++place) {
        int b = digit(bottom, place);
        // With N written, 50 - 23 gives 33; with 0 written, 30. Neither borrows. In 402 - 135 the
        // ones have already turned the top 0 into a 9, so lent sends that column the ordinary way.
        if (rule.zero_minus_n >= 0 && digit(written_top, place) == 0 && !lent[place] && b != 0) {
            written.push_back(rule.zero_minus_n ? b : 0);
            continue;
        }
        // Only a 0 really written in the bottom number counts, not the empty places to its left:
        // 547 - 20 gives 520, the 5 being kept.
        if (rule.n_minus_zero_is_zero && place < bottom.size() && b == 0 && top[place] != 0) {
            written.push_back(0);
            continue;
        }
        if (rule.smaller_from_larger) {
            // No column borrows under this rule: 52 - 27 gives 5 and 3, so 35.
            written.push_back(std::abs(top[place] - b));
            continue;
        }
        if (top[place] < b) {
            top[place] += 10;
            std::size_t from = place + 1;
            // The column has its ten already; the cases differ in who pays for it. 302 - 145 gives
            // 157 with RIGHT, 257 with ZERO_TO_NINE_ONLY, 167 with NOT_FROM_ZERO and 267 with
            // NONE.
            switch (rule.lending) {
                case Lending::RIGHT:
                case Lending::ZERO_TO_NINE_ONLY: {
                    // Must be noted before the loop, which turns those zeros into nines.
                    bool across_zero = from < columns && top[from] == 0;
                    for (; from < columns && top[from] == 0; ++from) top[from] = 9, lent[from] = true;
                    // Across a zero this child leaves the digit beyond it as it was.
                    bool decrease = !(across_zero && rule.lending == Lending::ZERO_TO_NINE_ONLY);
                    // from equals columns when there is no digit left to borrow from; the ten is
                    // then taken without payment.
                    if (from < columns && decrease) top[from] -= 1, lent[from] = true;
                    break;
                }
                case Lending::NOT_FROM_ZERO:
                    if (from < columns && top[from] != 0) top[from] -= 1, lent[from] = true;
                    break;
                case Lending::NONE:
                    break;
            }
        }
        written.push_back(top[place] - b);
    }
    return {read_written(written), 0};
}

// Multiplication: one partial product for each digit of the bottom number.

std::int64_t partial_product(const Digits& top, int multiplier, ErrorId id) {
    std::vector<std::int64_t> written;
    int carry = 0;
    for (std::size_t place = 0; place < top.size(); ++place) {
        int t = top[place];
        bool last = place + 1 == top.size();
        int product;
        switch (id) {
            case ErrorId::MUL_NO_CARRY:
                written.push_back(t * multiplier % 10);
                // Skips the carry update too, so 27 x 4 gives 8 and 8, read as 88.
                continue;
            case ErrorId::MUL_CARRY_BEFORE_MULTIPLY:
                // For 27 x 4 the ones give 28, write 8 and carry 2; then (2 + 2) x 4 = 16, so the
                // row reads 168 instead of 108.
                product = (t + carry) * multiplier;
                break;
            case ErrorId::MUL_ZERO_TIMES_IS_DIGIT:
                // One of the two is 0, so their sum is the other digit: 105 x 3 gives 345, its
                // middle column being 3 plus the carry of 1.
                product = (t == 0 || multiplier == 0 ? t + multiplier : t * multiplier) + carry;
                break;
            default:
                product = t * multiplier + carry;
                break;
        }
        // The leftmost product is written whole, since no column remains to take its carry.
        written.push_back(last ? product : product % 10);
        carry = product / 10;
    }
    return read_written(written);
}

Answer multiply_by_rows(const Problem& p, ErrorId id) {
    Digits top = digits_of(p.top), bottom = digits_of(p.bottom);
    // Each digit is multiplied only by the one below it, and top digits with nothing below are
    // copied: 123 x 4 writes 1, 2 and 12, read as 1212.
    if (id == ErrorId::MUL_COLUMN_BY_COLUMN) {
        std::vector<std::int64_t> written;
        for (std::size_t place = 0; place < std::max(top.size(), bottom.size()); ++place)
            written.push_back(place < bottom.size() ? digit(top, place) * bottom[place] : digit(top, place));
        return {read_written(written), 0};
    }
    std::int64_t total = 0, shift = 1;
    for (int multiplier : bottom) {
        // Leaves before shift grows, so the rows after the zero land one place too far right: 23 x
        // 102 gives 46 + 230 = 276.
        if (id == ErrorId::MUL_ZERO_ROW_SKIPPED && multiplier == 0) continue;
        total += partial_product(top, multiplier, id) * shift;
        // Without the shift all rows are added as ones: 23 x 12 gives 46 + 23 = 69.
        if (id != ErrorId::MUL_NO_SHIFT) shift *= 10;
    }
    return {total, 0};
}

// Division: long division, a step for each digit from the first partial
// dividend on.

Answer divide_by_steps(const Problem& p, ErrorId id) {
    // Also guards the loop below: only a top number at least as large as the divisor makes partial
    // reach it before the digits run out. The divisor must not be 0.
    if (p.top < p.bottom) return {0, p.top};
    Digits leading = digits_of(p.top);
    std::vector<int> dividend(leading.rbegin(), leading.rend());
    std::size_t next = 0;
    std::int64_t partial = 0;
    while (partial < p.bottom) partial = partial * 10 + dividend[next++];
    std::vector<int> quotient;
    std::int64_t remainder = 0;
    for (;;) {
        // partial stays below ten times the divisor, so q is a single digit, as joining the
        // quotient below requires.
        int q = static_cast<int>(partial / p.bottom);
        remainder = partial - q * p.bottom;
        // In 612 / 6 the step for the 1 gives 0. Leaving it out makes the quotient 12 instead of
        // 102.
        if (!(id == ErrorId::DIV_ZERO_DROPPED && q == 0 && !quotient.empty())) quotient.push_back(q);
        if (next == dividend.size()) break;
        // 74 / 3 starts with 7, giving 2 and remainder 1. Dropping that 1 leaves 4 and not 14 for
        // the next step, so the answer is 21 remainder 1.
        partial = (id == ErrorId::DIV_STEP_REMAINDER_DROPPED ? 0 : remainder * 10) + dividend[next++];
    }
    std::int64_t value = 0;
    for (int q : quotient) value = value * 10 + q;
    return {value, remainder};
}

}  // namespace

std::string_view operation_name(Operation operation) { return operations::operation(operation).name; }

std::optional<Operation> find_operation(std::string_view name) {
    const operations::Operation* row = operations::find(name);
    return row ? std::optional(row->id) : std::nullopt;
}

std::span<const ErrorEntry> catalogue() { return CATALOGUE; }

const ErrorEntry& entry(ErrorId id) { return CATALOGUE[static_cast<int>(id)]; }

std::string_view error_name(ErrorId id) { return entry(id).name; }

std::optional<ErrorId> find_error(std::string_view name) {
    for (const ErrorEntry& e : CATALOGUE)
        if (e.name == name) return e.id;
    return std::nullopt;
}

Answer right_answer(const Problem& p) {
    switch (p.operation) {
        case Operation::ADDITION: return {p.top + p.bottom, 0};
        case Operation::SUBTRACTION: return {p.top - p.bottom, 0};
        // Widened before multiplying, so that the product is computed in 64 bits.
        case Operation::MULTIPLICATION: return {static_cast<std::int64_t>(p.top) * p.bottom, 0};
        case Operation::DIVISION: return {p.top / p.bottom, p.top % p.bottom};
    }
    return {};
}

Answer erring_answer(ErrorId id, const Problem& p) {
    switch (id) {
        case ErrorId::SUB_SMALLER_FROM_LARGER:
        case ErrorId::SUB_BORROW_NO_DECREMENT:
        case ErrorId::SUB_BORROW_ACROSS_ZERO:
        case ErrorId::SUB_STOPS_BORROW_AT_ZERO:
        case ErrorId::SUB_ZERO_MINUS_N_IS_N:
        case ErrorId::SUB_ZERO_MINUS_N_IS_ZERO:
        case ErrorId::SUB_N_MINUS_ZERO_IS_ZERO:
            return subtract_by_columns(p, subtraction_rule(id));
        case ErrorId::DIV_ZERO_DROPPED:
        case ErrorId::DIV_STEP_REMAINDER_DROPPED:
            return divide_by_steps(p, id);
        case ErrorId::DIV_REMAINDER_NOT_LESS_THAN_DIVISOR: {
            Answer right = right_answer(p);
            // 47 / 5 becomes 8 remainder 7, one step too few. A quotient ending in 0 has no last
            // digit to lower, so the right answer comes back and shows() is false for that
            // problem.
            if (right.value % 10 == 0) return right;
            return {right.value - 1, right.remainder + p.bottom};
        }
        case ErrorId::DIV_REMAINDER_IGNORED:
            return {right_answer(p).value, 0};
        default:
            break;
    }
    // The subtraction and division errors have all returned above, so what is left is addition or
    // multiplication.
    return entry(id).operation == Operation::ADDITION ? add_by_columns(p, id) : multiply_by_rows(p, id);
}

// False where the misconception happens to do no harm: 12 + 34 is 46 even without carrying.
bool shows(ErrorId id, const Problem& problem) { return erring_answer(id, problem) != right_answer(problem); }

}  // namespace diagnosis
