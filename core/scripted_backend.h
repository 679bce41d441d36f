// A backend fed from a string, keeping a copy of the screen at every read:
// the headless frames, in process. Tests run lessons and drills on it.
#pragma once

#include <string>
#include <vector>

#include "core/backend.h"
#include "core/keyboard.h"
#include "core/virtual_screen.h"

struct Snapshot {
    FrameReason reason;
    VirtualScreen screen;
};

// The screen of a scripted session, made before the backend that shows it.
struct SessionScreen {
    VirtualScreen owned_screen;
};

class ScriptedBackend : private SessionScreen, public Backend {
public:
    // A fresh screen of its own, shown and echoed on, as at program start.
    explicit ScriptedBackend(std::string input)
        : SessionScreen{}, Backend(owned_screen), input_(std::move(input)) {}
    // The session's screen: what the program under test draws on.
    VirtualScreen& screen() { return owned_screen; }
    const VirtualScreen& screen() const { return owned_screen; }
    // The keyboard that reads the session's input.
    Keyboard& keyboard() { return keyboard_; }
    void show(FrameReason reason) override;
    int next_key() override;
    std::string next_line() override;

    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    // Snapshots taken before reading a new line: one for each pause that waited.
    std::vector<const VirtualScreen*> line_waits() const;
    bool input_used_up() const { return position_ >= input_.size(); }

private:
    int read_byte();
    std::string input_;
    std::size_t position_ = 0;
    std::vector<Snapshot> snapshots_;
    Keyboard keyboard_{*this};
};
