#include "display/terminal/terminal_keys.h"

#include <algorithm>

#include "core/key.h"
#include "core/keyboard.h"

namespace {

constexpr int ESC = key_code(Key::ESCAPE);
constexpr std::size_t LONGEST_SEQUENCE = 32;  // beyond that it was not a key

// The character a key of the keypad in application mode types: ESC O and this byte.
int keypad_character(int final_byte) {
    for (const KeypadKey& key : KEYPAD_KEYS)
        if (key.final_byte == final_byte) return key.character;
    return EXTENDED_KEY;  // arrows, F1 to F4, Home, End in application mode
}

bool ends_control_sequence(int byte) { return byte >= 0x40 && byte <= 0x7E; }
bool inside_control_sequence(int byte) { return byte >= 0x20 && byte <= 0x3F; }

// A byte or a key without a character outside any escape sequence.
int plain_key(int code) {
    switch (code) {
        case '\r':
        case '\n': return key_code(Key::RETURN);
        case key_code(Key::DELETE):
        case key_code(Key::BACKSPACE): return key_code(Key::BACKSPACE);
        default: return code > 255 ? EXTENDED_KEY : code;
    }
}

}  // namespace

void KeyDecoder::finish_sequence(int key) {
    pending_.clear();
    keys_.push_back(key);
}

void KeyDecoder::feed(int code) {
    if (pending_.empty()) {
        if (code == ESC)
            pending_ += static_cast<char>(ESC);
        else
            keys_.push_back(plain_key(code));
        return;
    }
    if (pending_.size() == 1) {
        if (code == 'O' || code == '[') {
            pending_ += static_cast<char>(code);
            return;
        }
        time_out();  // ESC and then a key of its own
        feed(code);
        return;
    }
    bool cut_short = code > 255 || code < 0x20 || pending_.size() >= LONGEST_SEQUENCE;
    if (!cut_short && pending_[1] == 'O') {
        finish_sequence(keypad_character(code));
        return;
    }
    if (!cut_short && inside_control_sequence(code)) {
        pending_ += static_cast<char>(code);
        return;
    }
    if (!cut_short && ends_control_sequence(code)) {
        finish_sequence(EXTENDED_KEY);  // ESC [ ... and a final byte: a key curses has no name for
        return;
    }
    time_out();  // not a sequence after all: what came was typed as it stands
    feed(code);
}

void KeyDecoder::time_out() {
    for (char byte : pending_) keys_.push_back(static_cast<unsigned char>(byte));
    pending_.clear();
}

bool KeyDecoder::take_ctrl_c() {
    auto found = std::find(keys_.begin(), keys_.end(), key_code(Key::CTRL_C));
    if (found == keys_.end()) return false;
    keys_.erase(keys_.begin(), found + 1);
    return true;
}

int KeyDecoder::take_key() {
    int key = keys_.front();
    keys_.pop_front();
    return key;
}
