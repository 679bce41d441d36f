/*
 * Serves key and line reads from one string through a single position, so both take bytes in
 * order. Once it is used up, next_key throws, while next_line leaves NO_MORE_INPUT to the line
 * editor.
 */
#include "core/scripted_backend.h"

#include "core/line_editor.h"

void ScriptedBackend::show(FrameReason reason) { snapshots_.push_back({reason, shown_screen()}); }

int ScriptedBackend::read_byte() {
    if (position_ >= input_.size()) return NO_MORE_INPUT;
    return static_cast<unsigned char>(input_[position_++]);
}

int ScriptedBackend::next_key() {
    int byte = read_byte();
    if (byte == NO_MORE_INPUT) throw InputEnded{};
    return byte;
}

std::string ScriptedBackend::next_line() {
    return edit_typed_line([this] { return read_byte(); });
}

// The pointers lead into snapshots_, so they hold only until the next show().
std::vector<const VirtualScreen*> ScriptedBackend::line_waits() const {
    std::vector<const VirtualScreen*> waits;
    for (const Snapshot& s : snapshots_)
        if (s.reason == FrameReason::LINE) waits.push_back(&s.screen);
    return waits;
}
