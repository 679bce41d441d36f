#include "core/text.h"
#include "core/words.h"
#include "display/terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/descriptor.h"
#include "core/key.h"
#include "core/keyboard.h"
#include "core/line_editor.h"

int from_curses(int code) {
    switch (code) {
        case KEY_ENTER: return key_code(Key::RETURN);
        case KEY_BACKSPACE: return key_code(Key::BACKSPACE);
        default: return code;
    }
}

namespace {

// DOS palette order (black, blue, green, cyan, red, magenta, brown, grey)
// is not the curses order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short CURSES_COLOR_OF_DOS[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr int DOS_RED = 4;
constexpr int DOS_MAGENTA = 5;
constexpr int CTRL_Z = 26;  // job control's key, a key in raw mode

chtype attributes_of(const CellLook& look) {
    return static_cast<chtype>(COLOR_PAIR(look.pair)) | (look.bold ? A_BOLD : A_NORMAL) |
           (look.standout ? A_STANDOUT : A_NORMAL);
}

TerminalColors set_up_colors() {
    TerminalColors colors;
    colors.any = has_colors();
    if (colors.any) {
        start_color();
        colors.bright = COLORS >= 16;
        for (short dos = 0; dos < 16; ++dos) {
            short fg = CURSES_COLOR_OF_DOS[dos & 7];
            if (dos >= 8 && colors.bright) fg = static_cast<short>(fg + 8);
            init_pair(static_cast<short>(dos + 1), fg, COLOR_BLACK);
        }
    }
    return colors;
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

// What restore_terminal_at_crash puts back while the program has the
// terminal. Static, as a crash's signal handler can reach nothing else: the
// modes the terminal had and the bytes that end curses' screen, kept ready.
struct CrashRestore {
    termios modes_before{};
    bool have_modes_before = false;
    char bytes[512];
    std::size_t length = 0;  // 0: the terminal is not the program's
    volatile std::sig_atomic_t restored = 0;
} crash_restore;

void add_restoring_bytes(const char* capability) {
    const char* bytes = tigetstr(const_cast<char*>(capability));
    if (!bytes || bytes == reinterpret_cast<const char*>(-1)) return;  // absent or not a string
    std::size_t length = std::strlen(bytes);
    if (crash_restore.length + length > sizeof crash_restore.bytes) return;
    std::memcpy(crash_restore.bytes + crash_restore.length, bytes, length);
    crash_restore.length += length;
}

// The bytes that end curses' screen as endwin does: plain attributes, the
// cursor shown, the keypad and the screen as they were.
void keep_what_restores_the_terminal() {
    crash_restore.length = 0;
    crash_restore.restored = 0;
    for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_restoring_bytes(capability);
}

// A read waits in the terminal itself, a tenth of a second at most (VMIN 0,
// VTIME 1), and curses reads without a poll of its own before it. A stop
// signal or a lone ESC is seen as soon as with curses' own timeout.
void wait_in_the_terminal() {
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_cc[VMIN] = 0;
        modes.c_cc[VTIME] = POLL_MILLISECONDS / 100;
        if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) {
            def_prog_mode();  // the modes curses restores when it takes the terminal back
            timeout(-1);
            return;
        }
    }
    timeout(POLL_MILLISECONDS);
}

// A read that found nothing may mean the terminal has gone (its window closed,
// its connection dropped) without a hang-up reaching the program: then the
// lesson ends as on a hang-up, rather than waiting on nothing for ever.
bool terminal_gone() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace

struct TerminalCurses {
    TerminalCurses(SCREEN* taken, TerminalColors colors) : screen(taken) {
        for (int color = 0; color < 256; ++color) {
            std::uint8_t byte = static_cast<std::uint8_t>(color);
            attributes_of_blank[color] = attributes_of(look_of(Cell{' ', byte}, colors));
            attributes_of_character[color] = attributes_of(look_of(Cell{'x', byte}, colors));
        }
    }
    SCREEN* screen;
    // The curses attributes of every colour byte, once for a blank and once for any
    // other character: worked out when the colours are set up, not for every cell.
    chtype attributes_of_blank[256];
    chtype attributes_of_character[256];
    bool output_in_one_write = false;  // see refresh_terminal
};

namespace {

chtype curses_cell(const TerminalCurses& curses, const Cell& cell) {
    const chtype* attributes = cell.character == ' ' ? curses.attributes_of_blank : curses.attributes_of_character;
    return static_cast<chtype>(static_cast<unsigned char>(cell.character)) | attributes[cell.color];
}

// Curses sends a write of its own after every cursor motion until its screen
// has once been left and taken back. Doing that once, unseen, after the first
// refresh makes every later refresh a single write. Nothing reaches the
// terminal meanwhile and its modes stay as they are (they cannot be set on
// /dev/null), so curses' picture of the screen is still what the terminal shows.
void refresh_terminal(TerminalCurses& curses) {
    refresh();
    if (curses.output_in_one_write) return;
    curses.output_in_one_write = true;
    int terminal = dup(STDOUT_FILENO);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal >= 0 && nowhere >= 0 && dup2(nowhere, STDOUT_FILENO) >= 0) {
        endwin();
        refresh();
        keypad(stdscr, TRUE);  // else the next read would send the keypad's mode again
        refresh();
        dup2(terminal, STDOUT_FILENO);
    }
    if (terminal >= 0) close(terminal);
    if (nowhere >= 0) close(nowhere);
}

}  // namespace

void restore_terminal_at_crash() {
    if (crash_restore.length == 0 || crash_restore.restored) return;
    crash_restore.restored = 1;
    write_all(STDOUT_FILENO, std::string_view(crash_restore.bytes, crash_restore.length));
    if (crash_restore.have_modes_before) tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.modes_before);
}

std::string terminal_shortfall(std::string_view term, const TerminalAbilities& abilities) {
    std::string named = term.empty() ? std::string(_("TERM is not set")) : "TERM=" + std::string(term);
    if (!abilities.described)
        return format_text(_("Quorvik Plus does not know this terminal (%s); try TERM=xterm."), named.c_str());
    if (!abilities.cursor_addressing)
        return format_text(_("Quorvik Plus needs a terminal that can move its cursor; %s cannot."), named.c_str());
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

std::unique_ptr<TerminalBackend> TerminalBackend::open(VirtualScreen& screen, std::string& why_not) {
    const char* term = std::getenv("TERM");
    why_not = terminal_shortfall(term ? term : "", abilities_of_this_terminal());
    if (!why_not.empty()) return nullptr;
    crash_restore.have_modes_before = tcgetattr(STDIN_FILENO, &crash_restore.modes_before) == 0;
    SCREEN* terminal_screen = newterm(nullptr, stdout, stdin);
    if (!terminal_screen) {
        why_not = terminal_shortfall(term ? term : "", TerminalAbilities{.described = false});
        return nullptr;
    }
    set_term(terminal_screen);
    keep_what_restores_the_terminal();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    leave_keypad_to_decoder();
    wait_in_the_terminal();
    set_escdelay(25);
    typeahead(-1);  // every refresh goes out whole: no look at the keyboard between its rows
    std::unique_ptr<TerminalBackend> terminal(
        new TerminalBackend(screen, std::make_unique<TerminalCurses>(terminal_screen, set_up_colors())));
    terminal->show_cursor(false);
    return terminal;
}

TerminalBackend::TerminalBackend(VirtualScreen& screen, std::unique_ptr<TerminalCurses> curses)
    : Backend(screen), curses_(std::move(curses)) {}

TerminalBackend::~TerminalBackend() {
    curs_set(1);
    endwin();
    crash_restore.length = 0;
    if (curses_->screen) delscreen(curses_->screen);
}

bool TerminalBackend::too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS; }

void TerminalBackend::forget_drawn() { drawn_valid_ = false; }

void TerminalBackend::show_cursor(bool shown) {
    if (shown == cursor_shown_) return;
    curs_set(shown ? 1 : 0);
    cursor_shown_ = shown;
}

// Puts into curses the cells that differ from what was drawn: each changed
// row from its first to its last changed cell in one go, its last cell added
// on its own so that curses' cursor ends after it, as it would cell by cell.
void TerminalBackend::put_changed_cells(const VirtualScreen& screen) {
    static_assert(sizeof(Cell) == 2, "cells compare as bytes");
    auto same = [&](int r, int c) {
        return drawn_valid_ && std::memcmp(&screen.cells[r][c], &drawn_[r][c], sizeof(Cell)) == 0;
    };
    chtype run[SCREEN_COLUMNS];
    int last_row = -1, last_column = -1;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        if (drawn_valid_ && std::memcmp(screen.cells[r], drawn_[r], sizeof drawn_[r]) == 0) continue;
        int first = 0, last = SCREEN_COLUMNS - 1;
        while (same(r, first)) ++first;
        while (same(r, last)) --last;
        for (int c = first; c <= last; ++c) run[c - first] = curses_cell(*curses_, screen.cells[r][c]);
        mvaddchnstr(r, first, run, last - first + 1);
        std::memcpy(&drawn_[r][first], &screen.cells[r][first], static_cast<std::size_t>(last - first + 1) * sizeof(Cell));
        last_row = r;
        last_column = last;
    }
    if (last_row >= 0) mvaddch(last_row, last_column, curses_cell(*curses_, screen.cells[last_row][last_column]));
}

// Puts the cells that changed since the last draw and refreshes once; the
// cursor shows only where a line is typed.
void TerminalBackend::draw(bool typing) {
    if (too_small()) {
        if (!showing_size_notice_) {
            erase();
            show_cursor(false);
            mvaddstr(0, 0, _("Quorvik Plus needs a window of at least 80 columns and 25 rows."));
            mvaddstr(1, 0, _("Please make this window larger; the lesson goes on where it was."));
            refresh_terminal(*curses_);
            showing_size_notice_ = true;
            forget_drawn();
        }
        return;
    }
    const VirtualScreen& screen = shown_screen();
    if (drawn_valid_ && screen.changes == drawn_changes_ && typing == drawn_typing_ &&
        (!typing || screen.console_cursor == drawn_cursor_))
        return;
    if (showing_size_notice_) erase();
    showing_size_notice_ = false;
    if (!typing) show_cursor(false);  // before drawing, so it never runs across the screen
    put_changed_cells(screen);
    if (typing) {
        int column = screen.console_cursor.column;
        if (column > SCREEN_COLUMNS) column = SCREEN_COLUMNS;
        move(screen.console_cursor.row - 1, column - 1);
    }
    refresh_terminal(*curses_);
    if (typing) show_cursor(true);
    drawn_valid_ = true;
    drawn_changes_ = screen.changes;
    drawn_typing_ = typing;
    drawn_cursor_ = screen.console_cursor;
}

// A line typed, or a digit for a cell of the board: the cursor stands where it goes.
void TerminalBackend::show(FrameReason reason) { draw(reason == FrameReason::LINE || waits_at_cell(shown_screen())); }

// Waits for a key, redrawing when the screen or the terminal's size changes.
int TerminalBackend::wait_key(bool typing) {
    for (;;) {
        if (stop_signal) throw InputEnded{stop_signal};
        draw(typing);
        if (!keys_.has_key()) {
            int code = getch();
            if (code == ERR) {
                if (terminal_gone()) throw InputEnded{SIGHUP};
                keys_.time_out();
                continue;
            }
            if (code == KEY_RESIZE) {
                resized();
                continue;
            }
            keys_.feed(from_curses(code));
            continue;
        }
        int key = keys_.take_key();
        if (key == Key::CTRL_C) throw InputEnded{SIGINT};  // raw mode keeps it from being a signal
        if (key == CTRL_Z) {
            stop_until_continued();
            continue;
        }
        if (too_small()) continue;  // nothing can be seen: other keys would act blind
        return key;
    }
}

// Ctrl-Z, which raw mode makes a key: the terminal given back as the shell
// had it and the program stopped, as job control does; when the shell
// continues it, the screen is taken again and drawn whole. Where stopping is
// ignored (no job control), the key does nothing.
void TerminalBackend::stop_until_continued() {
    struct sigaction stopping {};
    if (sigaction(SIGTSTP, nullptr, &stopping) != 0 || stopping.sa_handler == SIG_IGN) return;
    // The stop itself, not curses' own handler: the screen is given back and
    // taken again here, once.
    struct sigaction stop_now {};
    stop_now.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop_now, nullptr);
    suspend();
    raise(SIGTSTP);
    sigaction(SIGTSTP, &stopping, nullptr);
    resume();
}

void TerminalBackend::resized() {
    showing_size_notice_ = false;
    forget_drawn();
    clear();
}

// Takes in what has been typed, without waiting: raw mode makes Ctrl-C a key,
// and only a read would see it.
bool TerminalBackend::show_while_busy() {
    draw(false);
    for (pollfd input{STDIN_FILENO, POLLIN, 0}; poll(&input, 1, 0) > 0 && (input.revents & POLLIN);) {
        int code = getch();
        if (code == ERR) break;
        if (code == KEY_RESIZE) {
            resized();
            draw(false);
            continue;
        }
        keys_.feed(from_curses(code));
    }
    return keys_.take_ctrl_c();
}

int TerminalBackend::next_key() { return wait_key(waits_at_cell(shown_screen())); }

std::string TerminalBackend::next_line() {
    return edit_typed_line([this] {
        int key = EXTENDED_KEY;
        while (key == EXTENDED_KEY) key = wait_key(true);  // arrows and function keys type nothing
        return key == Key::RETURN ? '\n' : key;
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
