// What the fuzzer feeds: the first byte chooses the reader, the rest is what
// was typed. Each reader's own rules are checked on whatever comes, beyond
// not crashing.
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend.h"
#include "core/keyboard.h"
#include "core/number_reading.h"
#include "core/scripted_backend.h"
#include "display/terminal/terminal_keys.h"
#include "dos/drives.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

// Bytes, and now and then a code above 255 (a key curses names) or the end
// of a wait: every key taken is a byte or EXTENDED_KEY, and no typed byte
// gives more than one key.
void decode_keys(std::string_view typed) {
    KeyDecoder decoder;
    std::size_t fed = 0, taken = 0;
    for (unsigned char byte : typed) {
        if (byte == 0xFF)
            decoder.time_out();
        else
            decoder.feed(byte == 0xFE ? 0x105 : byte);
        ++fed;
        while (decoder.has_key()) {
            int key = decoder.take_key();
            require(key >= 0 && key <= 255);
            ++taken;
        }
    }
    decoder.time_out();
    while (decoder.has_key()) {
        decoder.take_key();
        ++taken;
    }
    require(taken <= fed);
}

// The number the line begins with, as a child means it: blanks, a sign,
// decimal digits; none when there are no digits or too many.
std::optional<std::int32_t> meant(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    bool negative = at < line.size() && line[at] == '-';
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) ++at;
    std::size_t digits = at;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == at) return std::nullopt;
    std::string number(line.substr(at, digits - at));
    std::size_t first = number.find_first_not_of('0');
    number = first == std::string::npos ? "0" : number.substr(first);
    if (number.size() > 10 || std::stoll(number) > INT32_MAX) return std::nullopt;
    std::int64_t value = std::stoll(number);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// One typed line: the answer is what the line means, and its line end is
// left for the next read.
void read_answer(std::string_view typed) {
    std::string line;
    for (char ch : typed)
        if (ch != '\n' && ch != '\r' && ch != '\b' && ch != '\x7f') line += ch;
    if (line.find_first_not_of(" \t\v\f") == std::string::npos) return;  // a blank line waits for the next
    ScriptedBackend session(line + "\n");
    Keyboard& keyboard = session.keyboard();
    std::optional<std::int32_t> answer;
    try {
        answer = keyboard.read_decimal_answer();
    } catch (const InputEnded&) {
        std::abort();  // the line was there to be read
    }
    require(answer == meant(line));
    require(keyboard.read_char() == '\n');
}

// A path splits before its last name and loses nothing.
void split_path(std::string_view typed) {
    DosPathParts parts = split_dos_path(typed);
    require(std::string(parts.folder) + std::string(parts.name) == typed);
    require(parts.name.find_first_of("\\/") == std::string_view::npos);
    require(parts.folder.empty() || parts.folder.back() == '\\' || parts.folder.back() == '/' ||
            (parts.folder.size() == 2 && parts.folder[1] == ':'));
}

// A test number typed whole: the C library's own "%i" (strtol of base 0),
// cut to its low 16 bits, wherever that reads every character and does not
// run out of range.
void read_whole_test_number(std::string_view typed) {
    std::string text(typed.substr(0, 12));
    if (text.find('\0') != std::string::npos) return;
    auto read = read_test_number(text);
    std::size_t last = text.find_last_not_of(" \t\n\r\f\v");
    std::string number = last == std::string::npos ? "" : text.substr(0, last + 1);
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(number.c_str(), &end, 0);
    bool whole = !number.empty() && end == number.c_str() + number.size() && errno == 0 &&
                 number.find_first_not_of(" \t\n\r\f\v") != std::string::npos;
    if (errno == ERANGE) return;
    require(read.has_value() == whole);
    if (read) require(*read == static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: decode_keys(typed); break;
        case 1: read_answer(typed); break;
        case 2: split_path(typed); break;
        default: read_whole_test_number(typed); break;
    }
    return 0;
}
