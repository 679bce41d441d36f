// The codes of the keys that type no printable character, as read_key and
// every backend hand them out (those of the BIOS keyboard). The page's own
// table of them is made from this one when the web edition is built
// (web/key_table.cmake): one key a line, NAME = code.
#pragma once

enum class Key : int {
    NONE = -1,      // no key came in the time waited
    EXTENDED = 0,   // a key without a character: arrows, function keys
    CTRL_C = 3,
    BACKSPACE = 8,
    TAB = 9,
    RETURN = 13,
    ESCAPE = 27,
    DELETE = 127,   // erases as Backspace does
};

constexpr int key_code(Key key) { return static_cast<int>(key); }
constexpr bool operator==(int code, Key key) { return code == key_code(key); }
