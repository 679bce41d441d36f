/*
 * Reads typed numbers in two ways. Test numbers take a base from their prefix and wrap to 16 bits,
 * while answers are plain decimal and are refused when too large. The first way may stop in
 * mid-text and reports its length, which lets a caller continue there or insist on the whole text.
 */
#include "core/number_reading.h"

#include <cctype>
#include <cstdio>

#include "core/words.h"

namespace {

int digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    // Larger than any base, so a character that is no digit, or the end of the text, stops every
    // digit loop.
    return 99;
}

int digit_at(std::string_view text, std::size_t at) { return at < text.size() ? digit_value(text[at]) : 99; }

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<NumberRead> read_number_at(std::string_view text) {
    std::size_t length = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        length = 1;
    }
    if (digit_at(text, length) > 9) return std::nullopt;
    int base = 10;
    if (text[length] == '0') {
        // Without a hexadecimal digit after the x, only the 0 is read: "0xg" gives 0 with length
        // 1.
        if (length + 1 < text.size() && (text[length + 1] == 'x' || text[length + 1] == 'X') &&
            digit_at(text, length + 2) < 16) {
            base = 16;
            length += 2;
        } else {
            // The 0 itself is read as the first octal digit, so "08" gives 0 with length 1 and
            // read_test_number refuses it.
            base = 8;
        }
    }
    // Arithmetic modulo 2^32 keeps the low 16 bits right however long the number is.
    std::uint32_t value = 0;
    while (digit_at(text, length) < base) {
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit_at(text, length));
        ++length;
    }
    if (negative) value = 0u - value;
    // "40000" becomes -25536, and "-1" stays -1.
    return NumberRead{static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu)), length};
}

std::optional<std::int16_t> read_test_number(std::string_view typed) {
    std::string_view text = trimmed(typed);
    auto read = read_number_at(text);
    if (!read || read->length != text.size()) return std::nullopt;
    return read->value;
}

std::string test_number_note(std::string_view typed, std::int16_t number) {
    std::string text(trimmed(typed));
    std::string decimal = std::to_string(number);
    // Compared as text, so "+7" gets a note as well.
    if (text == decimal) return "";
    const char* form = _("%s is test number %d, as the tutors read it");
    // The first call only measures; the second writes, its closing zero falling on the string's
    // own terminator.
    std::string note(static_cast<std::size_t>(std::snprintf(nullptr, 0, form, text.c_str(), number)), '\0');
    std::snprintf(note.data(), note.size() + 1, form, text.c_str(), number);
    return note;
}

std::optional<std::int32_t> decimal_answer(std::string_view typed) {
    std::size_t at = 0;
    while (at < typed.size() && std::isspace(static_cast<unsigned char>(typed[at]))) ++at;
    bool negative = at < typed.size() && typed[at] == '-';
    if (at < typed.size() && (typed[at] == '-' || typed[at] == '+')) ++at;
    bool has_digits = false;
    std::int64_t value = 0;
    for (; at < typed.size() && std::isdigit(static_cast<unsigned char>(typed[at])); ++at) {
        has_digits = true;
        // Growth stops once the limit is passed, so a long run of digits cannot overflow the 64
        // bits, yet the value stays too large and is refused.
        if (value <= INT32_MAX) value = value * 10 + (typed[at] - '0');
    }
    // The size is tested before the sign is applied, so "-2147483648" is refused too.
    if (!has_digits || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}
