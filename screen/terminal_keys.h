// The keys typed at a terminal, from what curses hands out: bytes, curses
// key codes, and the escape sequences curses does not know (the keypad in
// application mode sends ESC O p for 0, ESC O M for Enter and so on).
#pragma once

#include <deque>
#include <string>

class KeyDecoder {
public:
    // One code from curses: a byte 0..255 or a curses key code above 255.
    void feed(int code);
    // Nothing more came in time: what is pending was typed as it stands
    // (a lone ESC is the Escape key).
    void time_out();
    bool has_key() const { return !keys_.empty(); }
    // The next key: its character code, '\r' for either Enter, 8 for
    // Backspace, or EXTENDED_KEY for a key without a character.
    int take_key();

private:
    void finish_sequence(int key);
    std::string pending_;  // an escape sequence begun: ESC, then O or [ and what follows
    std::deque<int> keys_;
};
