#include "shell/steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/backend.h"
#include "core/key.h"
#include "core/keyboard.h"
#include "core/words.h"
#include "shell/drill_events.h"
#include "shell/spoken.h"
#include "speech/speech.h"

namespace shell {

namespace {

// Every pause of the lesson goes on at once, and nothing is shown.
class EveryPausePassed : public Backend {
public:
    explicit EveryPausePassed(VirtualScreen& screen) : Backend(screen) {}
    void show(FrameReason) override {}
    int next_key() override { return key_code(Key::RETURN); }
    std::string next_line() override { return {}; }
};

constexpr const char* KEYS_LINE = N_("Type the digit that goes here.   ? a hint   Backspace back   L show me the rest");
// Where the cell waiting stands while nothing is typed in it.
constexpr const char* WAITING_MARK = "_";

// One cell as the child works it.
struct CellWork {
    int wrong = 0;            // wrong digits typed at it
    bool hint_asked = false;  // since its last try
};

// The cells as they stand before cell `at` is written: those before it that
// the lesson has not wiped, in their colours; the rest blank; the cell
// waiting marked, or its wrong digit in red.
void draw_cells(TutorScreen& screen, const std::vector<BoardCell>& cells, std::size_t at, char wrong) {
    int kept = screen.set_text_color(NORMAL_TEXT_COLOR);
    for (std::size_t j = 0; j < cells.size(); ++j)
        if (j >= at || !cells[j].shown_before(static_cast<int>(at))) screen.put(BOARD_WINDOW, cells[j].row, cells[j].column, " ");
    for (std::size_t j = 0; j < at && j < cells.size(); ++j)
        if (cells[j].shown_before(static_cast<int>(at))) {
            screen.set_text_color(cells[j].color);
            screen.put(BOARD_WINDOW, cells[j].row, cells[j].column, std::string(1, cells[j].digit));
        }
    if (at < cells.size()) {
        screen.set_text_color(wrong ? BORROW_TEXT_COLOR : HIGHLIGHT_TEXT_COLOR);
        screen.put(BOARD_WINDOW, cells[at].row, cells[at].column, wrong ? std::string(1, wrong) : WAITING_MARK);
    }
    screen.set_text_color(kept);
}

// The words for the child in the message window, and the lines under them
// from line 3, said too; the keys stay named under them.
void tell(TutorScreen& screen, const std::string& words, const std::vector<std::string>& lines = {}) {
    std::string shown = words;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    screen.say({shown});
    std::string said = spoken_sentence(shown, screen.tutor().spoken_words);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        screen.say_on_line(static_cast<int>(k) + 3, lines[k]);
        said += " " + spoken_sentence(lines[k]);
    }
    screen.put_foot_line(translated(KEYS_LINE));
    screen.console().voice.speak(said);
}

std::string try_text(const TutorScreen& screen, const BoardCell& cell, char digit, bool right, bool hint_asked) {
    TextWindow board = screen.area(BOARD_WINDOW);
    return std::string(hint_asked ? "?" : "") + std::to_string(board.top + cell.row - 1) + ":" +
           std::to_string(board.left + cell.column - 1) + "=" + digit + (right ? "" : "!");
}

void add_try(std::string& tries, const std::string& one) {
    if (!tries.empty()) tries += ' ';
    tries += one;
}

bool is_hint_key(int key) { return key == '?' || key == EXTENDED_KEY; }
bool is_back_key(int key) { return key == Key::BACKSPACE || key == Key::DELETE; }
bool is_lesson_key(int key) { return key == 'L' || key == 'l'; }

}  // namespace

std::vector<BoardCell> lesson_cells(const TutorScreen& screen, const DrillState& drill) {
    VirtualScreen copy = screen.shown();
    EveryPausePassed backend(copy);
    Keyboard keyboard(backend);
    Voice silent;
    TutorScreen lesson(screen.tutor(), copy, Console{.input = keyboard, .voice = silent, .printer = screen.console().printer});
    std::vector<BoardCell> cells;
    lesson.keep_cells(&cells);
    screen.tutor().walkthrough(drill, lesson);
    lesson.close_cells();
    return cells;
}

std::optional<bool> steps_asked_in_environment() {
    const char* value = std::getenv("QUORVIK_STEPS");
    if (value && std::strcmp(value, "1") == 0) return true;
    if (value && std::strcmp(value, "0") == 0) return false;
    return std::nullopt;
}

StepsWorked work_steps(TutorScreen& screen, const DrillState& drill, int worked,
                       const WrongAnswerDigit& wrong_answer_digit) {
    std::vector<BoardCell> cells = lesson_cells(screen, drill);
    std::vector<CellWork> work(cells.size());
    StepsWorked result;
    for (const BoardCell& cell : cells) result.lowest_row = std::max(result.lowest_row, cell.row);
    Keyboard& keys = screen.console().input;
    // What is left of a line typed before (the count's) is not a digit for a cell.
    while (keys.pending_characters() > 0) keys.read_char();
    screen.put_foot_line(translated(KEYS_LINE));
    std::size_t at = worked == WORKED_START ? cells.size() / 2
                     : worked > 0           ? std::min<std::size_t>(static_cast<std::size_t>(worked), cells.size())
                                            : 0;
    // Cells written for the child are help, as the lesson is.
    result.helped = at > 0;
    char wrong = 0;
    while (at < cells.size()) {
        const BoardCell& cell = cells[at];
        CellWork& here = work[at];
        draw_cells(screen, cells, at, wrong);
        int key = screen.wait_for_key_at(cell.row, cell.column);
        if (key >= '0' && key <= '9') {
            bool right = key == cell.digit;
            add_try(result.tries, try_text(screen, cell, static_cast<char>(key), right, here.hint_asked));
            here.hint_asked = false;
            wrong = 0;
            if (right) {
                ++at;
                continue;
            }
            result.helped = true;
            if (++here.wrong == 1) {
                wrong = static_cast<char>(key);
                std::vector<std::string> lines;
                if (wrong_answer_digit && cell.answer_place != BoardCell::NOT_THE_ANSWER)
                    lines = wrong_answer_digit(cell.answer_place, key - '0');
                tell(screen, cell.hint, lines);
                continue;
            }
            // Never a third try: the digit is written, with the lesson's sentence for it.
            result.cell_written = true;
            tell(screen, cell.sentence);
            ++at;
        } else if (is_hint_key(key)) {
            result.helped = true;
            here.hint_asked = true;
            tell(screen, cell.hint);
        } else if (is_back_key(key)) {
            if (at > 0) --at;
            wrong = 0;
        } else if (is_lesson_key(key)) {
            result.lesson_from_pause = cell.pause;
            return result;
        }
    }
    draw_cells(screen, cells, cells.size(), 0);
    return result;
}

}  // namespace shell
