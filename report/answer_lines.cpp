/*
 * Reads answers typed one a line into observations for the diagnosis, and writes problems and
 * answers back as text. read_answer_lines takes the stream line by line and hands each to
 * read_answer_line, which splits it into words, checks them in turn and stops at the first fault.
 * The inner function says what is wrong; the outer one puts the line's number and an echo of the
 * line before it. The checks go from the operation to the count of words, then the numbers, then
 * their ranges, because each relies on the one before.
 */
#include "report/answer_lines.h"

#include "core/text.h"
#include "core/words.h"

#include <charconv>
#include <utility>

namespace report {

namespace {

using diagnosis::Operation;

// The drill's operands are below 1000; an answer is a whole number a child
// could write, up to 18 digits.
constexpr int OPERAND_LIMIT = 1000;
// Any 18 digits fit a std::int64_t, whose largest value has 19, so a word within this length
// cannot overflow.
constexpr std::size_t ANSWER_DIGITS = 18;

// The words are views into the line, not copies, so the line has to outlive them. Runs of spaces
// and tabs count as one gap, and a blank line gives no words. The last word has no gap after it,
// so its end is brought back from npos to the line's size.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// An echo of what was typed: its control characters shown, at most 80 characters of it.
std::string quoted(std::string_view word) { return "\"" + shown_text(word, 80) + "\""; }

// What each number of a line is called where it is not one a tutor poses.
struct NumberWords {
    const char* not_whole;  // %s: the word as typed
    const char* too_large;
};
// Indexed by a number's place after the operation, so the rows keep the order of the words on the
// line. too_large is null for answers and remainders, which have no such limit.
constexpr NumberWords COLUMN_NUMBERS[] = {
    {N_("the top number %s is not a whole number"), N_("the top number %s is not below 1000")},
    {N_("the bottom number %s is not a whole number"), N_("the bottom number %s is not below 1000")},
    {N_("the answer %s is not a whole number"), nullptr},
    {N_("the remainder %s is not a whole number"), nullptr},
};
constexpr NumberWords DIVISION_NUMBERS[] = {
    {N_("the dividend %s is not a whole number"), N_("the dividend %s is not below 1000")},
    {N_("the divisor %s is not a whole number"), N_("the divisor %s is not below 1000")},
    {N_("the quotient %s is not a whole number"), nullptr},
    {N_("the remainder %s is not a whole number"), nullptr},
};

}  // namespace

// from_chars stops quietly at the first character that is no digit, so the stop must be the word's
// end: "12x" is refused. It would also take a minus sign, hence the look at the first character.
// Leading zeros pass but count towards the length. On false, number may already have been changed,
// so use it only on true.
bool read_whole_number(std::string_view word, std::int64_t& number) {
    if (word.empty() || word.size() > ANSWER_DIGITS) return false;
    auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
    return failure == std::errc() && stop == word.data() + word.size() && word[0] != '-' && word[0] != '+';
}

std::optional<diagnosis::Observation> read_answer_line(std::string_view line, std::string& error) {
    std::vector<std::string_view> words = words_of(line);
    std::optional<Operation> operation = words.empty() ? std::nullopt : diagnosis::find_operation(words[0]);
    if (!operation) {
        error = format_text(_("the operation %s is not addition, subtraction, multiplication or division"),
                            quoted(words.empty() ? "" : words[0]).c_str());
        return std::nullopt;
    }
    bool division = *operation == Operation::DIVISION;
    // The count includes the operation's own word, so "subtraction 503 147 456" has four.
    std::size_t wanted = division ? 5 : 4;
    if (words.size() != wanted) {
        error = format_text(division ? _("it is not %s DIVIDEND DIVISOR QUOTIENT REMAINDER") : _("it is not %s TOP BOTTOM ANSWER"),
                            std::string(words[0]).c_str());
        return std::nullopt;
    }
    // The zeros matter for the column operations: they have no remainder on the line, so
    // numbers[3] stays 0 in the observation.
    std::int64_t numbers[4] = {};
    const NumberWords* names = division ? DIVISION_NUMBERS : COLUMN_NUMBERS;
    for (std::size_t i = 1; i < wanted; ++i) {
        if (!read_whole_number(words[i], numbers[i - 1])) {
            error = format_text(translated(names[i - 1].not_whole), quoted(words[i]).c_str());
            return std::nullopt;
        }
    }
    // Only the two operands are held to the limit: 999 passes and 1000 does not. Going further
    // would reach the null too_large texts.
    for (int i = 0; i < 2; ++i) {
        if (numbers[i] >= OPERAND_LIMIT) {
            error = format_text(translated(names[i].too_large), quoted(words[i + 1]).c_str());
            return std::nullopt;
        }
    }
    if (division && numbers[1] == 0) {
        error = _("the divisor is 0");
        return std::nullopt;
    }
    // The column tutors pose the larger number on top.
    if (!division && numbers[0] < numbers[1]) {
        if (*operation == Operation::SUBTRACTION) {
            error = _("the top number is smaller than the bottom number");
            return std::nullopt;
        }
        // Adding and multiplying give the same result either way round, so "addition 3 5 8" is
        // kept as 5 + 3. A subtraction turned round would be a different problem, so it is refused
        // above instead.
        std::swap(numbers[0], numbers[1]);
    }
    // Both operands are below 1000 by now, so the casts to int lose nothing; the answer and
    // remainder stay 64 bits wide.
    return diagnosis::Observation{{*operation, static_cast<int>(numbers[0]), static_cast<int>(numbers[1])},
                                  {numbers[2], numbers[3]}};
}

// One bad line gives up the whole stream, including the good lines before it. A stream with no
// answers in it is no fault and gives an empty list.
std::optional<std::vector<diagnosis::Observation>> read_answer_lines(std::istream& in, std::string& error) {
    std::vector<diagnosis::Observation> observations;
    std::string line;
    // Blank lines are counted though they are skipped, so the number in an error is the one an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string what;
        std::optional<diagnosis::Observation> observation = read_answer_line(line, what);
        if (!observation) {
            error = format_text(_("line %d %s: %s"), number, quoted(line).c_str(), what.c_str());
            return std::nullopt;
        }
        observations.push_back(*observation);
    }
    // getline ends the loop in the same way at the end of the input and on a failed read; only
    // bad() tells them apart.
    if (in.bad()) {
        error = _("the answers could not be read");
        return std::nullopt;
    }
    return observations;
}

std::string problem_text(const diagnosis::Problem& problem) {
    static constexpr const char* SIGNS[] = {" + ", " - ", " x ", " / "};
    // The operation's value picks the sign, so SIGNS has to stay in the order of the enum.
    return std::to_string(problem.top) + SIGNS[static_cast<int>(problem.operation)] + std::to_string(problem.bottom);
}

std::string answer_text(const diagnosis::Problem& problem, const diagnosis::Answer& answer) {
    std::string text = std::to_string(answer.value);
    if (problem.operation == Operation::DIVISION) text += " R " + std::to_string(answer.remainder);
    return text;
}

std::string problem_and_answer(const diagnosis::Observation& o) {
    return problem_text(o.problem) + " = " + answer_text(o.problem, o.answer);
}

}  // namespace report
