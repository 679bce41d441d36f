#include "screen/terminal.h"

#include <curses.h>

#include <cstdio>

#include "screen/line_editor.h"
#include "screen/virtual_screen.h"

namespace {

// DOS palette order (black, blue, green, cyan, red, magenta, brown, grey)
// is not the curses order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short CURSES_COLOR_OF_DOS[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool bright_colors = false;

void set_up_colors() {
    if (!has_colors()) return;
    start_color();
    bright_colors = COLORS >= 16;
    for (short dos = 0; dos < 16; ++dos) {
        short fg = CURSES_COLOR_OF_DOS[dos & 7];
        if (dos >= 8 && bright_colors) fg = static_cast<short>(fg + 8);
        init_pair(static_cast<short>(dos + 1), fg, COLOR_BLACK);
    }
}

chtype attributes_of(int dos_color) {
    if (!has_colors()) return A_NORMAL;
    chtype attr = COLOR_PAIR(dos_color + 1);
    if (dos_color >= 8 && !bright_colors) attr |= A_BOLD;
    return attr;
}

constexpr int POLL_MILLISECONDS = 100;
SCREEN* terminal_screen = nullptr;

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::open() {
    terminal_screen = newterm(nullptr, stdout, stdin);
    if (!terminal_screen) return nullptr;
    set_term(terminal_screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    timeout(POLL_MILLISECONDS);
    set_escdelay(25);
    set_up_colors();
    curs_set(0);
    return std::unique_ptr<TerminalBackend>(new TerminalBackend());
}

TerminalBackend::~TerminalBackend() {
    curs_set(1);
    endwin();
    if (terminal_screen) delscreen(terminal_screen);
    terminal_screen = nullptr;
}

bool TerminalBackend::too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS; }

void TerminalBackend::draw(bool typing) {
    if (too_small()) {
        if (!showing_size_notice_) {
            erase();
            curs_set(0);
            mvaddstr(0, 0, "Quorvik Plus needs a window of at least 80 columns and 25 rows.");
            mvaddstr(1, 0, "Please make this window larger; the lesson goes on where it was.");
            refresh();
            showing_size_notice_ = true;
        }
        return;
    }
    const VirtualScreen& screen = virtual_screen();
    if (!showing_size_notice_ && screen.changes == drawn_changes_ && typing == drawn_typing_) return;
    if (showing_size_notice_) erase();
    showing_size_notice_ = false;
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
            const Cell& cell = screen.at(r, c);
            mvaddch(r - 1, c - 1, static_cast<chtype>(static_cast<unsigned char>(cell.character)) | attributes_of(cell.color));
        }
    if (typing) {
        int row = screen.console_cursor.row, column = screen.console_cursor.column;
        if (column > SCREEN_COLUMNS) column = SCREEN_COLUMNS;
        move(row - 1, column - 1);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
    drawn_changes_ = screen.changes;
    drawn_typing_ = typing;
}

void TerminalBackend::show(FrameReason) { draw(false); }

// Waits for a key, redrawing when the screen or the terminal's size changes.
int TerminalBackend::wait_key(bool typing) {
    for (;;) {
        if (stop_signal) throw InputEnded{stop_signal};
        draw(typing);
        int key = getch();
        if (key == ERR) continue;
        if (key == KEY_RESIZE) {
            showing_size_notice_ = false;
            drawn_changes_ = ~std::uint64_t{0};
            clear();
            continue;
        }
        if (too_small()) continue;  // nothing can be seen: keys would act blind
        if (key == KEY_ENTER || key == '\r' || key == '\n') return '\r';
        if (key == KEY_BACKSPACE || key == 127 || key == 8) return 8;
        if (key == 3) throw InputEnded{2};  // Ctrl-C, raw mode keeps it from being a signal
        if (key > 255) return 0;  // an extended key: no character, as on the BIOS keyboard
        return key;
    }
}

int TerminalBackend::next_key() { return wait_key(false); }

std::string TerminalBackend::next_line() {
    return edit_line([this] {
        int key = 0;
        while (key == 0) key = wait_key(true);  // arrows and function keys type nothing
        return key == '\r' ? '\n' : key;
    });
}

void TerminalBackend::suspend() {
    def_prog_mode();
    endwin();
}

void TerminalBackend::resume() {
    reset_prog_mode();
    drawn_changes_ = ~std::uint64_t{0};
    clear();
    refresh();
}
