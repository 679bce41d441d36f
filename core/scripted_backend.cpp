/*
 * Plays a string as the typed input and stores a full copy of the screen at each show, so later
 * drawing does not change earlier snapshots. Lines go through the same edit_line as in the
 * headless backend.
 */
#include "core/scripted_backend.h"

#include "core/keyboard.h"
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
    return edit_line(echo_screen(), [this] { return read_byte(); });
}

std::vector<const VirtualScreen*> ScriptedBackend::line_waits() const {
    // These point into snapshots_, so another show may leave them dangling when the vector grows.
    std::vector<const VirtualScreen*> waits;
    for (const Snapshot& s : snapshots_)
        if (s.reason == FrameReason::LINE) waits.push_back(&s.screen);
    return waits;
}

ScriptedBackend& scripted_session() { return dynamic_cast<ScriptedBackend&>(backend()); }

ScriptedBackend& start_scripted_session(std::string input) {
    reset_keyboard();
    stop_signal = 0;
    auto scripted = std::make_unique<ScriptedBackend>(std::move(input));
    // Taken before the move, since the pointer is empty afterwards; it holds until the backend is
    // replaced or cleared.
    ScriptedBackend& ref = *scripted;
    set_backend(std::move(scripted));
    return ref;
}
