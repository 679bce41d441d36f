// The keys typed at a terminal, from what curses hands out: bytes, curses
// key codes, and the escape sequences curses does not know (the keypad in
// application mode sends ESC O p for 0, ESC O M for Enter and so on).
#pragma once

#include <deque>
#include <string>

// The keypad's keys in application mode: ESC O and the final byte. They are
// read here, not by curses, which names some of them differently on each
// terminal and most of them not at all.
struct KeypadKey {
    char final_byte;
    char character;  // what the key types
};
inline constexpr KeypadKey KEYPAD_KEYS[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'},
    {'w', '7'}, {'x', '8'}, {'y', '9'}, {'M', '\r'}, {'k', '+'}, {'m', '-'}, {'j', '*'},
    {'o', '/'}, {'n', '.'}, {'l', ','}, {'X', '='},
};

class KeyDecoder {
public:
    // One code: a byte 0..255, or a code above 255 for a key without a
    // character (the terminal hands curses' Enter and Backspace in as bytes).
    void feed(int code);
    // Nothing more came in time: what is pending was typed as it stands
    // (a lone ESC is the Escape key).
    void time_out();
    bool has_key() const { return !keys_.empty(); }
    // The next key: its character code, Key::RETURN for either Enter,
    // Key::BACKSPACE for Backspace and Delete, or EXTENDED_KEY for a key
    // without a character.
    int take_key();
    // Ctrl-C among the keys typed: true, and it goes with the keys typed before it.
    bool take_ctrl_c();

private:
    void finish_sequence(int key);
    std::string pending_;  // an escape sequence begun: ESC, then O or [ and what follows
    std::deque<int> keys_;
};
