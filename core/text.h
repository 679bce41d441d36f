// Small text helpers shared by the layers above: printf formatting into a
// string, upper case and the blanks of a command line.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// printf formatting into a string: every text is formatted before it is written.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format_arguments(const char* format, va_list args);

// Upper case of ASCII letters; other bytes stay as they are.
char upper_case(char ch);
std::string upper_case(std::string_view text);

// Text from outside (a pupil's name, a line typed) as it may be shown or
// written out: each control character (C0, DEL, C1) replaced by U+FFFD, so
// that none of them moves a cursor, clears a screen or ends a line; cut to at
// most `most` characters, the last of them then "…". With `line_breaks` a
// CR and an LF stay, for a CSV field, which quotes them.
std::string shown_text(std::string_view text, std::size_t most = std::string_view::npos, bool line_breaks = false);

// Blanks and line ends only: the form feed of "ECHO \f" is text, not a blank.
bool is_blank(char ch);
std::string_view trim_blanks(std::string_view text);
// The first word, up to a blank.
std::string_view first_word(std::string_view text);

