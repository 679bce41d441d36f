/*
 * Formats text in the manner of printf into strings of the needed size, and offers small helpers
 * for case and blanks. The trimming helpers return views into the caller's text, which must
 * outlive them.
 */
#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

std::string format_arguments(const char* format, va_list args) {
    // The first pass, which only measures, uses up its argument list, so it works on a copy and
    // leaves args for the second.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    // One more for the terminating zero; a negative length, which reports a formatting error,
    // counts as 0 and gives an empty string.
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
