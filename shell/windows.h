// The four windows of the tutor screen, its colours, and the four ways a
// drill or a lesson writes on it: put, highlight, say and pause.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "core/virtual_screen.h"
#include "shell/console.h"
#include "shell/tutor.h"

namespace shell {

enum class Window { NUMBER, BOARD, SCRATCH_PAD, MESSAGE };

inline constexpr Window NUMBER_WINDOW = Window::NUMBER;
inline constexpr Window BOARD_WINDOW = Window::BOARD;
inline constexpr Window SCRATCH_PAD_WINDOW = Window::SCRATCH_PAD;
inline constexpr Window MESSAGE_WINDOW = Window::MESSAGE;

inline constexpr int NORMAL_TEXT_COLOR = 2;     // green
inline constexpr int HIGHLIGHT_TEXT_COLOR = 5;  // magenta
inline constexpr int BORROW_TEXT_COLOR = 4;     // red
inline constexpr long TUTOR_BACKGROUND = 6;

// The window's rectangle on the screen, in a board's geometry.
TextWindow window_area(BoardKind board, Window window);

// Numbers are formatted with "%d" into the text before it is written (format_text).
std::string digit_text(int value);

// A step of a lesson to mark for the pupil: the answer's place where their
// answer parted from the right one (0 the ones, 1 the tens, ...; -1 the
// remainder), what they wrote there, and why, line by line.

struct LessonMark {
    int place;
    std::string written;
    std::vector<std::string> why;
};

inline constexpr int REMAINDER_PLACE = -1;

// A digit a lesson writes inside the board (a carry, a borrow mark, an
// answer digit, a partial product, a quotient digit, a product, a difference,
// a brought-down digit), in the order the lesson writes them: what the child
// writes in step mode. A number written at once is one cell a character, left
// to right; a mark rewritten in place is one cell with its last value.
struct BoardCell {
    int row, column;  // in BOARD_WINDOW
    char digit;
    int color;
    // The message window at the step's pause, its rows run together.
    std::string sentence;
    // What the child is asked to find for it, without giving it.
    std::string hint;
    int pause;  // the lesson's pauses before it was written
    // Wiped before the cell of this index was written (the carries of a row
    // of partial products before the next row); NEVER_HIDDEN when it stays.
    static constexpr int NEVER_HIDDEN = 1 << 30;
    int hidden_from = NEVER_HIDDEN;
    // The answer's place it is a digit of (0 the ones, ..., REMAINDER_PLACE), or NOT_THE_ANSWER.
    static constexpr int NOT_THE_ANSWER = -2;
    int answer_place = NOT_THE_ANSWER;
    bool shown_before(int cell) const { return hidden_from > cell; }
};

// The tutor screen a drill or a lesson writes on: a virtual screen with the
// windows in its tutor's geometry, the console its pauses read and speak
// through, and what the voice said at the pauses so far.
class TutorScreen {
public:
    TutorScreen(const Tutor& tutor, VirtualScreen& screen, Console console);

    const Tutor& tutor() const { return tutor_; }
    // The keyboard, voice and printer the screen works beside.
    const Console& console() const { return console_; }
    TextWindow area(Window window) const { return window_area(tutor_.operation.board, window); }
    const VirtualScreen& shown() const { return screen_; }

    // Written on the virtual screen as its functions of the same names write.
    void set_video_mode(int mode) { screen_.set_video_mode(mode); }
    void set_text_position(int row, int column) { screen_.set_text_position(row, column); }
    void out_text(std::string_view text);
    void clear_screen(int area) { screen_.clear(area); }
    int set_text_color(int color) { return screen_.set_text_color(color); }
    long set_background_color(long color) { return screen_.set_background_color(color); }
    void set_active_page(int page) { screen_.active_page = page; }
    void set_visual_page(int page) { screen_.visual_page = page; }
    void write_console(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A command line of the DOS command interpreter, what it shows on this screen.
    void run_command(std::string_view line);

    // Make the window current (the text position goes to its (1, 1)).
    void make_current(Window window);
    // Put: make the window current, set the position, write the text.
    void put(Window window, int row, int column, std::string_view text);
    void put(Window window, int row, int column, int number);
    // Highlight: the text again in HIGHLIGHT_TEXT_COLOR, then the colour in force before.
    void highlight(Window window, int row, int column, std::string_view text);
    void highlight(Window window, int row, int column, int number);
    // Clear: make the window current and clear it.
    void clear(Window window);

    // Say: clear the message window and write the pieces one after another.
    void say(std::initializer_list<std::string_view> pieces);
    // Say without clearing: the same, writing over what the window holds.
    void say_without_clearing(std::initializer_list<std::string_view> pieces);
    // A piece that continues the sentence at the text position.
    void say_more(std::string_view piece);
    // A piece that starts line 2 or 3 of the message window.
    void say_on_line(int line, std::string_view piece);
    // The message window as it stands, its rows run together as out_text wraps
    // them, so that a word the row end splits is one word again.
    std::string message_window_text() const;

    // Pause: one character of the line-buffered input, waiting for RETURN only
    // when nothing typed is pending; the message window's sentence said aloud
    // first, unless it was said at the pause before, and the highlighted
    // digits told to a reader of the screen as text when they changed.
    void pause();
    // How many pauses the screen has gone on from: how far a lesson was followed.
    int pauses_taken() const { return pauses_taken_; }

    // The lesson to come marks this step; none by default.
    void mark_lesson(std::optional<LessonMark> mark) {
        mark_ = std::move(mark);
        mark_row_ = 0;
    }
    // A lesson has written the answer's digit of a place at (row, column) of
    // the board: at the marked place, after the lesson's next pause, the
    // pupil's digit is shown beside it with the reason, for one pause more.
    void answer_digit_shown(int row, int column, int place);

    // From now on the digits written inside the board are kept in `cells`,
    // each with the sentence of its step; none: no longer kept.
    void keep_cells(std::vector<BoardCell>* cells) { cells_ = cells; }
    // The cells kept whose step has had no pause yet take the sentence standing now.
    void close_cells();
    // The hint of the cells written from now on.
    void hint_cells(std::string hint) {
        if (cells_) hint_ = std::move(hint);
    }
    // The next `count` pauses go on at once, unseen: a lesson shown from a later step.
    void pass_pauses(int count) { passing_ = count; }
    // The line at the foot of the screen, under the windows.
    void put_foot_line(std::string_view text);
    // A key read for the board's cell at (row, column): the wait says where,
    // and the cursor stands there.
    int wait_for_key_at(int row, int column);

private:
    bool is_current(Window window) const;
    void keep_cell(int row, int column, char character);
    void mark_answer_cells(int row, int column, int place);
    void say_message_window_aloud();
    void show_mark();
    void describe_highlighted_digits();

    const Tutor& tutor_;
    VirtualScreen& screen_;
    Console console_;
    std::string said_;  // the sentence said at the last pause that spoke
    std::string told_;  // the highlighted digits told at the last pause that told them
    int pauses_taken_ = 0;
    std::optional<LessonMark> mark_;
    int mark_row_ = 0, mark_column_ = 0;  // where the pupil's digit goes, once its place is written
    std::vector<BoardCell>* cells_ = nullptr;
    std::string hint_;
    int passing_ = 0;
};

}  // namespace shell
