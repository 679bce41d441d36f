/*
 * Reads text back from recorded screens and searches it. Row readers go through window_text, so
 * the windows' tutor must have been set first, which run_lesson does. The searches walk a run's
 * waits in the order they happened and return pointers to the screens, not copies.
 */
#include "support/lesson_reader.h"

#include <algorithm>

namespace {

std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string message_line(const VirtualScreen& screen, int row) { return window_text(screen, shell::MESSAGE_WINDOW, row); }

std::string message_row(const VirtualScreen& screen, int row) { return without_trailing_blanks(message_line(screen, row)); }

std::string message(const VirtualScreen& screen) {
    std::string text;
    // Rows are joined with their blanks kept; trimmed rows would run the last word of one into the
    // first of the next.
    for (int row = 1; row <= MESSAGE_ROWS; ++row) text += message_line(screen, row);
    return text;
}

bool says(const VirtualScreen& screen, const std::string& text) { return message(screen).find(text) != std::string::npos; }

std::string scratch_row(const VirtualScreen& screen, int row) {
    return without_trailing_blanks(window_text(screen, shell::SCRATCH_PAD_WINDOW, row));
}

std::vector<const VirtualScreen*> waits_opening_with(const LessonRun& run, const std::string& start) {
    std::vector<const VirtualScreen*> found;
    for (const VirtualScreen* screen : run.waits)
        if (message_line(*screen, 1).rfind(start, 0) == 0) found.push_back(screen);
    return found;
}

std::vector<const VirtualScreen*> waits_saying(const LessonRun& run, const std::string& text) {
    std::vector<const VirtualScreen*> found;
    for (const VirtualScreen* screen : run.waits)
        if (says(*screen, text)) found.push_back(screen);
    return found;
}

bool said_in_order(const LessonRun& run, const std::vector<std::string>& texts) {
    std::size_t next = 0;
    // One screen may satisfy several texts, hence the inner loop, but next never goes back. A text
    // seen only before its predecessor does not count. The final screen is not searched, and an
    // empty list is in order.
    for (const VirtualScreen* screen : run.waits)
        while (next < texts.size() && says(*screen, texts[next])) ++next;
    return next == texts.size();
}

std::vector<const VirtualScreen*> every_screen(const LessonRun& run) {
    std::vector<const VirtualScreen*> screens = run.waits;
    screens.push_back(&run.final_screen());
    return screens;
}

std::vector<std::string> words_split_across_rows(const VirtualScreen& screen, const std::vector<std::string>& allowed) {
    std::vector<std::string> split;
    for (int row = 1; row < MESSAGE_ROWS; ++row) {
        std::string here = message_line(screen, row), next = message_line(screen, row + 1);
        if (here.back() == ' ' || next.front() == ' ') continue;
        // Rows ending in "must" and starting with "add" give "must|add". In a row without a blank,
        // rfind gives npos, and npos + 1 wraps to 0, so the whole row is taken.
        std::string word = here.substr(here.rfind(' ') + 1) + "|" + next.substr(0, next.find(' '));
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) split.push_back(word);
    }
    return split;
}
