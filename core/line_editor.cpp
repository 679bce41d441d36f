/*
 * Collects bytes into a line while keeping the screen's echo in step with it, until a line end or
 * the end of input.
 */
#include "core/line_editor.h"

#include "core/backend.h"
#include "core/key.h"
#include "core/virtual_screen.h"

std::string edit_line(VirtualScreen& screen, const std::function<int()>& next_byte,
                      const std::function<void()>& key_arrived) {
    std::string line;
    bool anything = false;
    for (;;) {
        int byte = next_byte();
        if (byte == NO_MORE_INPUT) {
            if (!anything) throw InputEnded{};
            break;
        }
        anything = true;
        if (key_arrived) key_arrived();  // the first key typed moves the child on, not only RETURN
        if (byte == '\n') break;
        if (byte == '\r') continue;  // a CR LF line end counts once
        if (byte == Key::BACKSPACE || byte == Key::DELETE) {
            if (!line.empty()) {
                // Text and echo shrink together; on an empty line neither does, so what stood
                // before the typing is kept.
                line.pop_back();
                screen.console_erase_back();
            }
            continue;
        }
        char ch = static_cast<char>(byte);
        line += ch;
        screen.console_write(std::string_view(&ch, 1));
    }
    // Reached also when input ends after some typing, so the cursor moves down then too.
    screen.console_write("\n");
    return line;
}
