#include "core/backend.h"

#include "core/line_editor.h"

// Set only by the signal handlers, which can reach nothing else.
volatile int stop_signal = 0;

std::string Backend::edit_typed_line(const std::function<int()>& next_byte) {
    return edit_line(screen_, next_byte, [this] { key_arrived(); });
}
