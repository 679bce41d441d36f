/*
 * Turns what the screen shows into text for a voice, without making any sound itself. A text
 * passes through in fixed order: the tutor's run-together words are replaced, symbols become
 * blanks, words or pauses, then the text is cut at blanks and joined again with single ones. A
 * whole screen goes through the same steps piece by piece, each piece closed as a sentence.
 * Coloured board digits are found by reading the screen's cells and working back from column to
 * place. No state is kept between calls.
 */
#include "shell/spoken.h"

#include <cctype>
#include <vector>

#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "shell/board.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "speech/speech.h"

namespace shell {

namespace {

constexpr std::string_view PAUSE = ",";

// The search goes on after the text put in, so a replacement that contains `from` is not replaced
// again. `from` must not be empty, or the loop would never end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

constexpr std::string_view CLAUSE_ENDS = ".,?!:;";

bool ends_a_clause(char c) { return CLAUSE_ENDS.find(c) != std::string_view::npos; }

// Line ends, runs of dashes, "=" and parentheses as blanks or pauses; a word
// run on after a full stop or comma gets its blank.
std::string with_pauses_and_blanks(std::string_view shown) {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        char c = shown[i];
        // Only two dashes or more make a pause; a single one, as in "twenty-one", is kept.
        if (c == '-' && i + 1 < shown.size() && shown[i + 1] == '-') {
            while (i + 1 < shown.size() && shown[i + 1] == '-') ++i;
            // The blanks make the comma a word of its own, which is how spoken_sentence knows a
            // pause from a comma written in the text.
            text += " , ";
        } else if (c == '=') {
            text += _(" equals ");
        } else if (c == '\n' || c == '(' || c == ')') {
            text += ' ';
        } else {
            text += c;
            // Only a letter calls for the blank, so "3,000" stays one number. The cast is needed
            // because isalpha is undefined for a negative char.
            bool letter_follows = i + 1 < shown.size() && std::isalpha(static_cast<unsigned char>(shown[i + 1]));
            if ((c == '.' || c == ',') && letter_follows) text += ' ';
        }
    }
    return text;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        std::size_t end = text.find(' ', at);
        // For the last word `end` is npos; substr then stops at the text's end, and the next
        // search from npos ends the loop.
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

std::string spoken_sentence(std::string_view shown, std::span<const SpokenWord> words) {
    std::string text(shown);
    // Done before the symbols change, so that an entry matches the text as shown. Entries apply in
    // order, each to the result of those before it.
    for (const SpokenWord& word : words) replace_all(text, translated(word.shown), translated(word.spoken));
    std::string said;
    for (const std::string& word : words_of(with_pauses_and_blanks(text))) {
        if (word == PAUSE) {
            // A pause after a word that ends no clause yet; none at the start.
            if (!said.empty() && !ends_a_clause(said.back())) said += PAUSE;
            continue;
        }
        // A full stop or question mark left alone by a dropped parenthesis ends the word before.
        if (!said.empty() && word.find_first_not_of(CLAUSE_ENDS) == std::string::npos) {
            // "(yes)." has become " yes .", and the lone full stop joins its word again: "yes.".
            said += word;
            continue;
        }
        if (!said.empty()) said += ' ';
        said += word == "X" ? _("times") : word;
    }
    // A pause with nothing after it is dropped: "Wait --" is said "Wait".
    if (!said.empty() && said.back() == ',') said.pop_back();
    return said;
}

namespace {

// "(G) - Start" as "G: Start"; empty when the row offers no choice.
std::string choice_of(const std::string& row) {
    std::size_t at = row.find_first_not_of(' ');
    // The key is a single character, so with "(" at 0 the ") - " must stand at 2 and the words
    // start at 6; "(10) - Start" is no choice.
    if (at == std::string::npos || row.compare(at, 1, "(") != 0 || row.compare(at + 2, 4, ") - ") != 0) return {};
    return row.substr(at + 1, 1) + ": " + row.substr(at + 6);
}

void end_sentence(std::string& said) {
    if (!said.empty() && !ends_a_clause(said.back())) said += '.';
}

}  // namespace

std::string sentences(std::initializer_list<std::string_view> texts) {
    std::string said;
    for (std::string_view text : texts) {
        if (text.empty()) continue;
        // Closes the text before, so "Type it" and "Ready?" give "Type it. Ready?"; the call after
        // the loop closes the last one.
        end_sentence(said);
        said += (said.empty() ? "" : " ") + std::string(text);
    }
    end_sentence(said);
    return said;
}

std::string spoken_screen(const VirtualScreen& screen) {
    std::string said, sentence;
    auto close = [&] {
        std::string spoken = spoken_sentence(sentence);
        sentence.clear();
        if (spoken.empty()) return;
        end_sentence(said);
        said += (said.empty() ? "" : " ") + spoken;
    };
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string text = screen.row_text(row);
        std::string choice = choice_of(text);
        // The first close ends the rows gathered so far; the second says the choice at once, so
        // the next row cannot run on from it. For a blank row the second finds nothing to say.
        if (!choice.empty() || text.find_first_not_of(' ') == std::string::npos) {
            close();
            sentence = choice;
            close();
        } else {
            // The line end becomes a blank later, keeping the last word of this row apart from the
            // first of the next.
            sentence += text + "\n";
        }
    }
    close();
    end_sentence(said);
    return said;
}

namespace {

// Indexed by place, so the order must follow the places on_place lets through.
constexpr const char* PLACE_NAMES[] = {N_("ones"), N_("tens"), N_("hundreds"), N_("thousands"), N_("ten-thousands")};

// The number a board cell's digit belongs to, and its place; null where no operand stands.
struct BoardDigit {
    const char* number = nullptr;
    int place = 0;
};

// Whether a board column holds a place counted from the ones column leftwards.
bool on_place(int ones_column, int column) {
    int place = (ones_column - column) / COLUMN_UNIT;
    // Division rounds toward zero, so a column just right of the ones also gives place 0; the
    // remainder test turns it away.
    return (ones_column - column) % COLUMN_UNIT == 0 && place >= ONES && place <= TEN_THOUSANDS;
}

int place_of(int ones_column, int column) { return (ones_column - column) / COLUMN_UNIT; }

BoardDigit operand_digit_at(BoardKind board, int row, int column) {
    int ones = board_column(ONES);
    if (board == BoardKind::DIVISION) {
        if (row != DIVISION_PROBLEM_ROW) return {};
        // Each side of the bracket counts its places from its own ones column.
        if (column > BRACKET_COLUMN && on_place(ones, column)) return {N_("the dividend"), place_of(ones, column)};
        if (column < BRACKET_COLUMN && on_place(DIVISOR_ONES_COLUMN, column))
            return {N_("the divisor"), place_of(DIVISOR_ONES_COLUMN, column)};
        return {};
    }
    if (!on_place(ones, column)) return {};
    // A top digit a borrow changed stands above the top number, and is its digit now.
    if (row == TOP_ROW || row == CARRY_ROW) return {N_("the top number"), place_of(ones, column)};
    if (row == BOTTOM_ROW) return {N_("the bottom number"), place_of(ones, column)};
    return {};
}

// "a, b, and c, are": each item ends in its digit, set off by commas.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // One item gives "a, is", two give "a, and b, are".
        if (i > 0) text += i + 1 == items.size() ? _(", and ") : ", ";
        text += items[i];
    }
    return text + P_(", is", ", are", items.size());
}

}  // namespace

std::string highlighted_digits_sentence(const VirtualScreen& screen, BoardKind kind) {
    TextWindow board = window_area(kind, BOARD_WINDOW);
    std::vector<std::string> highlighted, lending;
    for (int row = 1; row <= board.bottom - board.top + 1; ++row)
        for (int column = 1; column <= board.right - board.left + 1; ++column) {
            const Cell& cell = screen.at(board.top + row - 1, board.left + column - 1);
            std::vector<std::string>* named = cell.color == HIGHLIGHT_TEXT_COLOR ? &highlighted
                                              : cell.color == BORROW_TEXT_COLOR  ? &lending
                                                                                 : nullptr;
            // Found from the position alone; the next line passes over cells with neither colour,
            // outside the operands or holding no digit.
            BoardDigit digit = operand_digit_at(kind, row, column);
            if (!named || !digit.number || !std::isdigit(static_cast<unsigned char>(cell.character))) continue;
            named->push_back(format_text(_("the %s digit of %s, %c"), translated(PLACE_NAMES[digit.place]),
                                         translated(digit.number), cell.character));
        }
    std::vector<std::string> clauses;
    if (!highlighted.empty()) clauses.push_back(format_text(_("%s highlighted"), listed(highlighted).c_str()));
    if (!lending.empty()) clauses.push_back(format_text(_("%s marked for the borrow"), listed(lending).c_str()));
    std::string sentence;
    for (const std::string& clause : clauses) sentence += (sentence.empty() ? "" : "; ") + clause;
    return sentence;
}

std::string problem_sentence(const Tutor& tutor, std::int16_t top, std::int16_t bottom) {
    return digit_text(top) + " " + translated(tutor.operation.spoken) + " " + digit_text(bottom);
}

}  // namespace shell
