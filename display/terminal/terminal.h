// Terminal backend: ncurses shows the virtual screen when standard input is a terminal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/backend.h"
#include "core/virtual_screen.h"
#include "display/terminal/terminal_keys.h"

// What the terminal's description (TERM) says it can do.
struct TerminalAbilities {
    bool described = true;          // TERM names a terminal this system has a description of
    bool cursor_addressing = true;  // it can put the cursor on any cell
};

// Why the lesson cannot be shown on this terminal, in one line; empty when it can.
std::string terminal_shortfall(std::string_view term, const TerminalAbilities& abilities);

// How a cell's text colour shows on the terminal.
struct TerminalColors {
    bool any = true;      // the terminal has colours at all
    bool bright = false;  // 16 colours of its own, else the bright ones are drawn bold
};
struct CellLook {
    short pair = 0;  // the curses colour pair, 0 without colours
    bool bold = false;
    bool standout = false;
    bool operator==(const CellLook&) const = default;
};
CellLook look_of(const Cell& cell, TerminalColors colors);

// A code from curses as the key decoder takes it: curses' own codes for Enter
// and Backspace become the bytes those keys type, any other stays as it is.
int from_curses(int code);

// Puts the terminal back as it was before the program took it: its modes,
// the cursor shown, the screen curses left. For a crash, from a signal
// handler: it only writes and sets the modes, once, with what open() kept.
void restore_terminal_at_crash();

// Curses' screen of the terminal, and what is worked out for it once.
struct TerminalCurses;

class TerminalBackend : public Backend {
public:
    // Null, and why_not filled in, when this terminal cannot show the lesson.
    static std::unique_ptr<TerminalBackend> open(VirtualScreen& screen, std::string& why_not);
    ~TerminalBackend() override;
    void show(FrameReason reason) override;
    int next_key() override;
    std::string next_line() override;
    void suspend() override;
    void resume() override;
    bool show_while_busy() override;

private:
    TerminalBackend(VirtualScreen& screen, std::unique_ptr<TerminalCurses> curses);
    int wait_key(bool typing);
    void stop_until_continued();
    void resized();
    void draw(bool typing);
    void put_changed_cells(const VirtualScreen& screen);
    void show_cursor(bool shown);
    bool too_small() const;
    void forget_drawn();
    Cell drawn_[SCREEN_ROWS][SCREEN_COLUMNS];  // what the terminal shows now
    bool drawn_valid_ = false;
    std::uint64_t drawn_changes_ = 0;
    bool drawn_typing_ = false;
    ScreenPosition drawn_cursor_;
    bool cursor_shown_ = true;
    bool showing_size_notice_ = false;
    KeyDecoder keys_;
    std::unique_ptr<TerminalCurses> curses_;
};
