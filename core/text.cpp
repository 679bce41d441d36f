/*
 * Formats, cleans and splits text one byte at a time, without a locale-aware string library.
 * shown_text steps through UTF-8 by lead bytes, and the blank helpers return views into the
 * caller's text, which must outlive them.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

std::string format_arguments(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    // The first pass only measures. It needs its own copy because vsnprintf uses up the va_list,
    // and the second pass reads args itself. A format error gives a negative length and so an
    // empty string.
    int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 0)) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<std::size_t>(std::max(length, 0)));
}

std::string format_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = format_arguments(format, args);
    va_end(args);
    return text;
}

char upper_case(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

std::string upper_case(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = upper_case(ch);
    return result;
}

std::string shown_text(std::string_view text, std::size_t most, bool line_breaks) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at]);
        // A character's bytes: its lead byte's count, a stray byte one.
        std::size_t length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - at);
        // The last character allowed gives way to the ellipsis only when more text follows: with
        // most at 3, "abcd" becomes "ab…" and "abc" stays whole.
        if (++characters == most && at + length < text.size()) {
            shown += "\u2026";
            break;
        }
        // C1 controls are the two bytes C2 80 to C2 9F in UTF-8; the length test keeps at + 1
        // inside the text.
        bool control = (byte < 0x20 && !(line_breaks && (byte == '\r' || byte == '\n'))) || byte == 0x7F ||
                       (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
        if (control)
            shown += "\uFFFD";
        else
            shown.append(text, at, length);
        at += length;
    }
    return shown;
}

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view first_word(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end])) ++end;
    return text.substr(0, end);
}
