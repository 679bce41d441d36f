// A backend fed from a string, keeping a copy of the screen at every read:
// the headless frames, in process. Tests run lessons and drills on it.
#pragma once

#include <string>
#include <vector>

#include "core/backend.h"
#include "core/virtual_screen.h"

struct Snapshot {
    FrameReason reason;
    VirtualScreen screen;
};

class ScriptedBackend : public Backend {
public:
    ScriptedBackend(VirtualScreen& screen, std::string input) : Backend(screen), input_(std::move(input)) {}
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
};

// Installs a fresh program screen, keyboard and scripted backend showing that screen; returns the backend.
ScriptedBackend& start_scripted_session(std::string input);
