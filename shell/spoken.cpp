#include "shell/spoken.h"

#include <cctype>
#include <vector>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "shell/drill.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "speech/speech.h"

namespace shell {

namespace {

constexpr std::string_view PAUSE = ",";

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
        if (c == '-' && i + 1 < shown.size() && shown[i + 1] == '-') {
            while (i + 1 < shown.size() && shown[i + 1] == '-') ++i;
            text += " , ";
        } else if (c == '=') {
            text += " equals ";
        } else if (c == '\n' || c == '(' || c == ')') {
            text += ' ';
        } else {
            text += c;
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
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

std::string spoken_sentence(std::string_view shown, std::span<const SpokenWord> words) {
    std::string text(shown);
    for (const SpokenWord& word : words) replace_all(text, word.shown, word.spoken);
    std::string said;
    for (const std::string& word : words_of(with_pauses_and_blanks(text))) {
        if (word == PAUSE) {
            // A pause after a word that ends no clause yet; none at the start.
            if (!said.empty() && !ends_a_clause(said.back())) said += PAUSE;
            continue;
        }
        // A full stop or question mark left alone by a dropped parenthesis ends the word before.
        if (!said.empty() && word.find_first_not_of(CLAUSE_ENDS) == std::string::npos) {
            said += word;
            continue;
        }
        if (!said.empty()) said += ' ';
        said += word == "X" ? "times" : word;
    }
    if (!said.empty() && said.back() == ',') said.pop_back();
    return said;
}

std::string message_window_text() {
    TextWindow area = window_area(MESSAGE_WINDOW);
    std::string text;
    for (int row = area.top; row <= area.bottom; ++row) text += virtual_screen().row_text(row, area.left, area.right);
    return text;
}

void say_message_window_aloud() {
    // A pause that passes at once (typed-ahead characters) would only cut the voice short.
    if (!speaking_enabled() || pending_characters() > 0) return;
    // Said once while it stands: the steps that only mark digits under it pass in silence.
    static std::string said;
    std::string sentence = spoken_sentence(message_window_text(), current_tutor().spoken_words);
    if (sentence.empty() || sentence == said) return;
    said = sentence;
    speak(sentence);
}

std::string problem_sentence() {
    return digit_text(drill_state.top) + " " + current_tutor().spoken_operator + " " + digit_text(drill_state.bottom);
}

}  // namespace shell
