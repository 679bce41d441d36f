/*
 * Turns positions inside a window into writes on the virtual screen, and paces a lesson by its
 * pauses. Text written with put goes through make_current and out_text, which also records board
 * digits while a cell list is attached. A new cell has no sentence until the next pause gives it
 * the message standing then, so a lesson's words must be written before its pause. The pause also
 * speaks, waits for the pupil and, once the marked answer digit has a position, shows the pupil's
 * own digit for one pause more.
 */
#include "shell/windows.h"

#include <algorithm>
#include <cstdarg>

#include "core/keyboard.h"
#include "dos/commands.h"
#include "shell/board.h"
#include "speech/speech.h"
#include "shell/spoken.h"

namespace shell {

namespace {

struct Geometry {
    TextWindow number, board, scratch_pad, message;
};

constexpr Geometry COLUMN_GEOMETRY{
    .number = {.top = 4, .left = 9 * COLUMN_UNIT, .bottom = 6, .right = 11 * COLUMN_UNIT},
    .board = {.top = 3, .left = 14 * COLUMN_UNIT, .bottom = 15, .right = 25 * COLUMN_UNIT},
    .scratch_pad = {.top = 7, .left = 28 * COLUMN_UNIT, .bottom = 16, .right = 34 * COLUMN_UNIT},
    .message = {.top = 18, .left = 1 * COLUMN_UNIT, .bottom = 24, .right = 37 * COLUMN_UNIT},
};

// The division board takes 17 rows (2 to 18) against 13 on the column board (3 to 15), so its
// message window starts at row 19 instead of 18.
constexpr Geometry DIVISION_GEOMETRY{
    .number = {.top = 4, .left = 9 * COLUMN_UNIT, .bottom = 6, .right = 11 * COLUMN_UNIT},
    .board = {.top = 2, .left = 12 * COLUMN_UNIT, .bottom = 18, .right = 27 * COLUMN_UNIT},
    .scratch_pad = {.top = 5, .left = 28 * COLUMN_UNIT, .bottom = 18, .right = 39 * COLUMN_UNIT},
    .message = {.top = 19, .left = 1 * COLUMN_UNIT, .bottom = 25, .right = 37 * COLUMN_UNIT},
};

void write_pieces(VirtualScreen& screen, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) screen.out_text(piece);
}

}  // namespace

TextWindow window_area(BoardKind board, Window window) {
    const Geometry& g = board == BoardKind::DIVISION ? DIVISION_GEOMETRY : COLUMN_GEOMETRY;
    switch (window) {
        case Window::NUMBER: return g.number;
        case Window::BOARD: return g.board;
        case Window::SCRATCH_PAD: return g.scratch_pad;
        case Window::MESSAGE: return g.message;
    }
    // Reached only by a value outside the four enumerators; every path must return a rectangle.
    return g.board;
}

std::string digit_text(int value) { return format_text("%d", value); }

TutorScreen::TutorScreen(const Tutor& tutor, VirtualScreen& screen, Console console)
    : tutor_(tutor), screen_(screen), console_(console) {}

void TutorScreen::run_command(std::string_view line) { ::run_command(screen_, console_.input, console_.printer, line); }

void TutorScreen::write_console(const char* format, ...) {
    va_list args;
    va_start(args, format);
    screen_.write_console_arguments(format, args);
    va_end(args);
}

bool TutorScreen::is_current(Window window) const { return screen_.window == area(window); }

void TutorScreen::make_current(Window window) {
    TextWindow a = area(window);
    screen_.set_text_window(a.top, a.left, a.bottom, a.right);
}

void TutorScreen::put(Window window, int row, int column, std::string_view text) {
    make_current(window);
    screen_.set_text_position(row, column);
    out_text(text);
}

void TutorScreen::out_text(std::string_view text) {
    if (cells_ && is_current(BOARD_WINDOW)) {
        TextWindow board = area(BOARD_WINDOW);
        // The text position counts from the screen's corner, a cell from the board's: on the
        // column board, whose top is 3, screen row 5 is board row 3. It is read before the text is
        // written, since writing moves it.
        int row = screen_.text_position.row - board.top + 1, column = screen_.text_position.column - board.left + 1;
        // The problem's own rows are the drill's: the lesson only marks their digits.
        if (!is_problem_row(tutor_.operation.board, row))
            for (std::size_t i = 0; i < text.size(); ++i) keep_cell(row, column + static_cast<int>(i), text[i]);
    }
    screen_.out_text(text);
}

// Searches from the newest cell back, because a place wiped and written again can have several
// cells and only the last one describes what stands there now.
void TutorScreen::keep_cell(int row, int column, char character) {
    std::vector<BoardCell>& cells = *cells_;
    auto here = std::find_if(cells.rbegin(), cells.rend(),
                             [&](const BoardCell& c) { return c.row == row && c.column == column; });
    int count = static_cast<int>(cells.size());
    bool shown = here != cells.rend() && here->hidden_from == BoardCell::NEVER_HIDDEN;
    bool is_digit = character >= '0' && character <= '9';
    if (!is_digit) {
        // The index the next new cell will get: with five cells kept, hidden_from becomes 5, so
        // the digit still shows before cell 4 but not before cell 5.
        if (shown) here->hidden_from = count;  // wiped
        return;
    }
    // A digit marked for the step at work is not written anew.
    if (screen_.text_color == HIGHLIGHT_TEXT_COLOR) return;
    if (shown) {
        if (here->digit == character) return;
        // Rewritten in place, the cell keeps its index, hint and pause; only the digit, the colour
        // and the sentence change.
        here->digit = character;
        here->color = screen_.text_color;
        here->sentence.clear();  // the step that rewrote it says it
        return;
    }
    // Wiped and written again before anything new: the same mark put back.
    if (here != cells.rend() && here->hidden_from == count && here->digit == character) {
        here->hidden_from = BoardCell::NEVER_HIDDEN;
        return;
    }
    // The empty sentence marks the cell as waiting for close_cells.
    cells.push_back(BoardCell{.row = row, .column = column, .digit = character, .color = screen_.text_color,
                              .sentence = {}, .hint = hint_, .pause = pauses_taken_});
}

void TutorScreen::mark_answer_cells(int row, int column, int place) {
    auto at = [this, row](int c) {
        auto found = std::find_if(cells_->rbegin(), cells_->rend(),
                                  [&](const BoardCell& cell) { return cell.row == row && cell.column == c; });
        return found == cells_->rend() ? nullptr : &*found;
    };
    if (place != REMAINDER_PLACE) {
        if (BoardCell* cell = at(column)) cell->answer_place = place;
        return;
    }
    // The remainder is told by the column after its last digit.
    for (int c = column - 1; BoardCell* cell = at(c); --c) cell->answer_place = place;
}

// An empty sentence means no pause has come since the digit was written; sentences already set
// stay. A lesson that writes digits after its last pause needs one more call at its end.
void TutorScreen::close_cells() {
    if (!cells_) return;
    for (BoardCell& cell : *cells_)
        if (cell.sentence.empty()) cell.sentence = message_window_text();
}

void TutorScreen::put(Window window, int row, int column, int number) { put(window, row, column, digit_text(number)); }

void TutorScreen::highlight(Window window, int row, int column, std::string_view text) {
    int kept = screen_.set_text_color(HIGHLIGHT_TEXT_COLOR);
    put(window, row, column, text);
    screen_.set_text_color(kept);
}

void TutorScreen::highlight(Window window, int row, int column, int number) {
    highlight(window, row, column, digit_text(number));
}

void TutorScreen::clear(Window window) {
    make_current(window);
    screen_.clear(CLEAR_WINDOW);
}

void TutorScreen::say(std::initializer_list<std::string_view> pieces) {
    clear(MESSAGE_WINDOW);
    write_pieces(screen_, pieces);
}

void TutorScreen::say_without_clearing(std::initializer_list<std::string_view> pieces) {
    make_current(MESSAGE_WINDOW);
    write_pieces(screen_, pieces);
}

void TutorScreen::say_more(std::string_view piece) {
    // Making the window current again would send the text position back to (1, 1), and the piece
    // would overwrite the start of the sentence.
    if (!is_current(MESSAGE_WINDOW)) make_current(MESSAGE_WINDOW);
    screen_.out_text(piece);
}

void TutorScreen::say_on_line(int line, std::string_view piece) {
    if (!is_current(MESSAGE_WINDOW)) make_current(MESSAGE_WINDOW);
    screen_.set_text_position(line, 1);
    screen_.out_text(piece);
}

std::string TutorScreen::message_window_text() const {
    TextWindow a = area(MESSAGE_WINDOW);
    std::string text;
    for (int row = a.top; row <= a.bottom; ++row) text += screen_.row_text(row, a.left, a.right);
    return text;
}

void TutorScreen::say_message_window_aloud() {
    // A pause that passes at once (typed-ahead characters) would only cut the voice short.
    if (!console_.voice.enabled() || console_.input.pending_characters() > 0) return;
    // Said once while it stands: the steps that only mark digits under it pass in silence.
    std::string sentence = spoken_sentence(message_window_text(), tutor_.spoken_words);
    if (sentence.empty() || sentence == said_) return;
    // Changed only when something is spoken, so a sentence skipped over typed-ahead characters can
    // still be said at a later pause.
    said_ = sentence;
    console_.voice.speak(sentence);
}

void TutorScreen::describe_highlighted_digits() {
    if (!console_.voice.enabled() || console_.input.pending_characters() > 0) return;
    std::string sentence = highlighted_digits_sentence(screen_, tutor_.operation.board);
    if (sentence == told_) return;
    // An empty sentence is stored too, so the same digits are told again if they are highlighted
    // after a pause with none.
    told_ = sentence;
    if (!sentence.empty()) console_.voice.describe(sentence);
}

void TutorScreen::put_foot_line(std::string_view text) {
    TextWindow kept = screen_.window;
    ScreenPosition at = screen_.text_position, cursor = screen_.console_cursor;
    screen_.set_text_window(1, 1, SCREEN_ROWS, SCREEN_COLUMNS);
    screen_.set_text_position(SCREEN_ROWS, 1);
    // Short of the last column, which would wrap and scroll the screen.
    std::string line(text.substr(0, SCREEN_COLUMNS - 1));
    // Padding with blanks wipes whatever a longer line left there before.
    line.resize(SCREEN_COLUMNS - 1, ' ');
    screen_.out_text(line);
    screen_.set_text_window(kept.top, kept.left, kept.bottom, kept.right);
    // Restored after the window, because setting a window moves the text position; assigned
    // directly, because the saved value is already in screen coordinates.
    screen_.text_position = at;
    screen_.console_cursor = cursor;
}

int TutorScreen::wait_for_key_at(int row, int column) {
    TextWindow board = area(BOARD_WINDOW);
    // Both counts start at 1, hence the minus 1: cell row 3 on the column board is screen row 3 +
    // 3 - 1 = 5.
    ScreenPosition cell{.row = board.top + row - 1, .column = board.left + column - 1};
    screen_.key_cell = cell;
    screen_.console_cursor = cell;
    int key = console_.input.read_key();
    // The cell is named only for this one read, so later waits are not taken for it.
    screen_.key_cell = NO_KEY_CELL;
    return key;
}

void TutorScreen::pause() {
    // Comes before the passing test so that cells get their step's sentence even at a pause nobody
    // sees.
    close_cells();
    if (passing_ > 0) {
        // A passed pause speaks nothing, reads nothing and is not counted in pauses_taken_.
        --passing_;
        return;
    }
    say_message_window_aloud();
    describe_highlighted_digits();
    console_.input.pass_line_end();
    ++pauses_taken_;
    if (mark_ && mark_row_ > 0) show_mark();
}

void TutorScreen::answer_digit_shown(int row, int column, int place) {
    if (cells_) mark_answer_cells(row, column, place);
    // A mark_row_ of 0 means no position yet; the first digit shown for the marked place fixes it
    // and later ones are ignored.
    if (!mark_ || mark_->place != place || mark_row_ > 0) return;
    // Under the digit on the column board; on the division board, where the
    // bracket runs under the quotient, to its right.
    bool division = tutor_.operation.board == BoardKind::DIVISION;
    // For a digit at (8, 5) the mark goes to (9, 5) on the column board and to (8, 6) on the
    // division board.
    mark_row_ = division ? row : row + 1;
    mark_column_ = division ? column + 1 : column;
}

void TutorScreen::show_mark() {
    LessonMark mark = std::move(*mark_);
    // Emptied before the pause below, which would otherwise find the mark still set and call
    // show_mark again without end.
    mark_.reset();
    std::string written = mark.written.empty() ? std::string(" ") : mark.written;
    // The lesson's own sentence comes back with the digit's going: no words
    // about the pupil's digit stand beside a board that no longer shows it.
    TextWindow message = area(MESSAGE_WINDOW);
    VirtualScreen before = screen_;
    std::string said = said_;
    int kept = screen_.set_text_color(BORROW_TEXT_COLOR);
    put(BOARD_WINDOW, mark_row_, mark_column_, written);
    screen_.set_text_color(kept);
    clear(MESSAGE_WINDOW);
    for (std::size_t line = 0; line < mark.why.size(); ++line) say_on_line(static_cast<int>(line) + 1, mark.why[line]);
    // This nested pause speaks the reason, waits for the pupil and counts as a pause taken.
    pause();
    // One blank for each character written, so a mark of several digits goes entirely.
    put(BOARD_WINDOW, mark_row_, mark_column_, std::string(written.size(), ' '));
    for (int row = message.top; row <= message.bottom; ++row)
        for (int column = message.left; column <= message.right; ++column)
            screen_.cells[row - 1][column - 1] = before.at(row, column);
    // The copy bypasses the screen's writing functions, so the count is raised by hand.
    ++screen_.changes;
    screen_.window = before.window;
    screen_.text_position = before.text_position;
    screen_.console_cursor = before.console_cursor;
    screen_.set_text_color(before.text_color);
    // The pause above set this to the reason if it spoke; with the lesson's sentence back, the
    // next pause does not say it a second time.
    said_ = said;
}

}  // namespace shell
