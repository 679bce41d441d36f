#include "screen/terminal.h"

#include <curses.h>
#include <term.h>

#include <cstdio>
#include <cstdlib>

#include "screen/keyboard.h"
#include "screen/line_editor.h"

namespace {

// DOS palette order (black, blue, green, cyan, red, magenta, brown, grey)
// is not the curses order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short CURSES_COLOR_OF_DOS[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int DOS_RED = 4;
constexpr int DOS_MAGENTA = 5;

TerminalColors terminal_colors;

void set_up_colors() {
    terminal_colors.any = has_colors();
    if (terminal_colors.any) {
        start_color();
        terminal_colors.bright = COLORS >= 16;
        for (short dos = 0; dos < 16; ++dos) {
            short fg = CURSES_COLOR_OF_DOS[dos & 7];
            if (dos >= 8 && terminal_colors.bright) fg = static_cast<short>(fg + 8);
            init_pair(static_cast<short>(dos + 1), fg, COLOR_BLACK);
        }
    }
}

chtype attributes_of(const Cell& cell) {
    CellLook look = look_of(cell, terminal_colors);
    return static_cast<chtype>(COLOR_PAIR(look.pair)) | (look.bold ? A_BOLD : A_NORMAL) |
           (look.standout ? A_STANDOUT : A_NORMAL);
}

// Read from the terminal's description before curses takes the terminal.
TerminalAbilities abilities_of_this_terminal() {
    TerminalAbilities abilities;
    int error = 0;
    if (setupterm(nullptr, fileno(stdout), &error) != OK) {
        abilities.described = false;
        return abilities;
    }
    char* cup = tigetstr(const_cast<char*>("cup"));
    abilities.cursor_addressing = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return abilities;
}

// Curses forgets its own names for the keypad's sequences, so that their bytes reach the decoder.
void leave_keypad_to_decoder() {
    for (const KeypadKey& key : KEYPAD_KEYS) {
        const char sequence[] = {'\x1b', 'O', key.final_byte, '\0'};
        int named = key_defined(sequence);
        if (named > 0) keyok(named, FALSE);
    }
}

constexpr int POLL_MILLISECONDS = 100;
SCREEN* terminal_screen = nullptr;

}  // namespace

std::string terminal_shortfall(std::string_view term, const TerminalAbilities& abilities) {
    std::string named = term.empty() ? std::string("TERM is not set") : "TERM=" + std::string(term);
    if (!abilities.described) return "Quorvik Plus does not know this terminal (" + named + "); try TERM=xterm.";
    if (!abilities.cursor_addressing)
        return "Quorvik Plus needs a terminal that can move its cursor; " + named + " cannot.";
    return "";
}

// Without colours the digits a lesson marks, magenta and red, still stand out.
CellLook look_of(const Cell& cell, TerminalColors colors) {
    int color = cell.color & 15;
    CellLook look;
    if (colors.any) {
        look.pair = static_cast<short>(color + 1);
        look.bold = color >= 8 && !colors.bright;
        return look;
    }
    if (cell.character == ' ') return look;  // a blank in standout would show as a block
    look.standout = (color & 7) == DOS_MAGENTA;
    look.bold = (color & 7) == DOS_RED;
    return look;
}

std::unique_ptr<TerminalBackend> TerminalBackend::open(std::string& why_not) {
    const char* term = std::getenv("TERM");
    why_not = terminal_shortfall(term ? term : "", abilities_of_this_terminal());
    if (!why_not.empty()) return nullptr;
    terminal_screen = newterm(nullptr, stdout, stdin);
    if (!terminal_screen) {
        why_not = terminal_shortfall(term ? term : "", TerminalAbilities{.described = false});
        return nullptr;
    }
    set_term(terminal_screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    leave_keypad_to_decoder();
    timeout(POLL_MILLISECONDS);
    set_escdelay(25);
    set_up_colors();
    std::unique_ptr<TerminalBackend> terminal(new TerminalBackend());
    terminal->show_cursor(false);
    return terminal;
}

TerminalBackend::~TerminalBackend() {
    curs_set(1);
    endwin();
    if (terminal_screen) delscreen(terminal_screen);
    terminal_screen = nullptr;
}

bool TerminalBackend::too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS; }

void TerminalBackend::forget_drawn() { drawn_valid_ = false; }

void TerminalBackend::show_cursor(bool shown) {
    if (shown == cursor_shown_) return;
    curs_set(shown ? 1 : 0);
    cursor_shown_ = shown;
}

// Puts the cells that changed since the last draw and refreshes once; the
// cursor shows only where a line is typed.
void TerminalBackend::draw(bool typing) {
    if (too_small()) {
        if (!showing_size_notice_) {
            erase();
            show_cursor(false);
            mvaddstr(0, 0, "Quorvik Plus needs a window of at least 80 columns and 25 rows.");
            mvaddstr(1, 0, "Please make this window larger; the lesson goes on where it was.");
            refresh();
            showing_size_notice_ = true;
            forget_drawn();
        }
        return;
    }
    const VirtualScreen& screen = virtual_screen();
    if (drawn_valid_ && screen.changes == drawn_changes_ && typing == drawn_typing_ &&
        (!typing || screen.console_cursor == drawn_cursor_))
        return;
    if (showing_size_notice_) erase();
    showing_size_notice_ = false;
    if (!typing) show_cursor(false);  // before drawing, so it never runs across the screen
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const Cell& cell = screen.cells[r][c];
            Cell& drawn = drawn_[r][c];
            if (drawn_valid_ && cell.character == drawn.character && cell.color == drawn.color) continue;
            mvaddch(r, c, static_cast<chtype>(static_cast<unsigned char>(cell.character)) | attributes_of(cell));
            drawn = cell;
        }
    if (typing) {
        int column = screen.console_cursor.column;
        if (column > SCREEN_COLUMNS) column = SCREEN_COLUMNS;
        move(screen.console_cursor.row - 1, column - 1);
    }
    refresh();
    if (typing) show_cursor(true);
    drawn_valid_ = true;
    drawn_changes_ = screen.changes;
    drawn_typing_ = typing;
    drawn_cursor_ = screen.console_cursor;
}

void TerminalBackend::show(FrameReason reason) { draw(reason == FrameReason::LINE); }

// Waits for a key, redrawing when the screen or the terminal's size changes.
int TerminalBackend::wait_key(bool typing) {
    for (;;) {
        if (stop_signal) throw InputEnded{stop_signal};
        draw(typing);
        if (!keys_.has_key()) {
            int code = getch();
            if (code == ERR) {
                keys_.time_out();
                continue;
            }
            if (code == KEY_RESIZE) {
                showing_size_notice_ = false;
                forget_drawn();
                clear();
                continue;
            }
            keys_.feed(code);
            continue;
        }
        int key = keys_.take_key();
        if (too_small()) continue;  // nothing can be seen: keys would act blind
        if (key == 3) throw InputEnded{2};  // Ctrl-C, raw mode keeps it from being a signal
        return key;
    }
}

int TerminalBackend::next_key() { return wait_key(false); }

std::string TerminalBackend::next_line() {
    return edit_line([this] {
        int key = EXTENDED_KEY;
        while (key == EXTENDED_KEY) key = wait_key(true);  // arrows and function keys type nothing
        return key == '\r' ? '\n' : key;
    });
}

void TerminalBackend::suspend() {
    def_prog_mode();
    endwin();
}

void TerminalBackend::resume() {
    reset_prog_mode();
    forget_drawn();
    clear();
    refresh();
}
