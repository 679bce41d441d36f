// Terminal backend: ncurses shows the virtual screen when standard input is a terminal.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/backend.h"

class TerminalBackend : public Backend {
public:
    // Null when the terminal cannot be driven (unknown TERM and the like).
    static std::unique_ptr<TerminalBackend> open();
    ~TerminalBackend() override;
    void show(FrameReason reason) override;
    int next_key() override;
    std::string next_line() override;
    void suspend() override;
    void resume() override;

private:
    TerminalBackend() = default;
    int wait_key(bool typing);
    void draw(bool typing);
    bool too_small() const;
    std::uint64_t drawn_changes_ = ~std::uint64_t{0};
    bool drawn_typing_ = false;
    bool showing_size_notice_ = false;
};
