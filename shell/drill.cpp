#include "shell/drill.h"

#include <algorithm>

#include "screen/dos/commands.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/virtual_screen.h"
#include "shell/board.h"
#include "shell/lists.h"
#include "shell/place_digits.h"
#include "shell/spoken.h"
#include "shell/tutor.h"
#include "shell/windows.h"

namespace shell {

DrillState drill_state{};

namespace {

enum class Reply { RIGHT, WRONG, LESSON };

// The verdicts as the voice says them.
constexpr const char* SPOKEN_RIGHT = "Correct";
constexpr const char* SPOKEN_WRONG = "Wrong, try again";

// A digit of an operand at board row and column; counts as drawn.
void draw_digit(int row, int column, std::int16_t digit, std::int16_t& drawn) {
    put(BOARD_WINDOW, row, column, digit);
    ++drawn;
}

constexpr int PLACE_VALUES[PLACE_COUNT] = {1, 10, 100, 1000};

// The places an operand reaches are drawn, from `highest` down to the ones;
// the ones digit always.
void draw_operand(int row, int ones_column, std::int16_t value, std::int16_t (*digit)(Place), Place highest,
                  std::int16_t& drawn) {
    for (Place p = highest; p > ONES; p = lower_place(p))
        if (value >= PLACE_VALUES[p]) draw_digit(row, ones_column - COLUMN_UNIT * p, digit(p), drawn);
    draw_digit(row, ones_column, digit(ONES), drawn);
}

void draw_division_board() {
    draw_operand(DIVISION_PROBLEM_ROW, board_column(ONES), drill_state.top, top_digit, HUNDREDS,
                 drill_state.top_digits_drawn);
    put(BOARD_WINDOW, DIVISION_PROBLEM_ROW, BRACKET_COLUMN, ")");
    put(BOARD_WINDOW, BRACKET_ROW, BRACKET_COLUMN, BRACKET_LINE);
    draw_operand(DIVISION_PROBLEM_ROW, DIVISOR_ONES_COLUMN, drill_state.bottom, bottom_digit, TENS,
                 drill_state.bottom_digits_drawn);
}

void draw_column_board() {
    draw_operand(TOP_ROW, board_column(ONES), drill_state.top, top_digit, HUNDREDS, drill_state.top_digits_drawn);
    put(BOARD_WINDOW, BOTTOM_ROW, SIGN_COLUMN, current_tutor().operator_sign);
    draw_operand(BOTTOM_ROW, board_column(ONES), drill_state.bottom, bottom_digit, HUNDREDS,
                 drill_state.bottom_digits_drawn);
    set_text_position(RULE_ROW, 1);
    for (int dash = 0; dash < RULE_LENGTH; ++dash) out_text("-");
}

// The quotient is typed above the dividend, the remainder after " R=".
constexpr int QUOTIENT_TYPING_COLUMN = board_column(THOUSANDS);
constexpr int REMAINDER_TYPING_COLUMN = 20;
constexpr int DIVISION_VERDICT_ROW = 15, DIVISION_VERDICT_COLUMN = 18;

// 9999 asks for the lesson, unless it is the right answer.
bool asks_for_lesson(std::optional<std::int32_t> answer) {
    return answer == TUTOR_REQUEST && drill_state.result != TUTOR_REQUEST;
}

Reply take_division_answer() {
    set_text_position(QUOTIENT_ROW, QUOTIENT_TYPING_COLUMN);
    speak(problem_sentence());
    drill_state.answer = read_decimal_answer();
    set_text_position(QUOTIENT_ROW, REMAINDER_TYPING_COLUMN);
    if (asks_for_lesson(drill_state.answer)) return Reply::LESSON;
    write_console(" R=");
    drill_state.remainder_answer = read_decimal_answer();
    set_text_position(DIVISION_VERDICT_ROW, DIVISION_VERDICT_COLUMN);
    return drill_state.answer == drill_state.result && drill_state.remainder_answer == drill_state.remainder
               ? Reply::RIGHT
               : Reply::WRONG;
}

Reply take_column_answer() {
    set_text_position(ANSWER_ROW, ANSWER_TYPING_COLUMN);
    speak(problem_sentence());
    drill_state.answer = read_decimal_answer();
    if (asks_for_lesson(drill_state.answer)) return Reply::LESSON;
    return drill_state.answer == drill_state.result ? Reply::RIGHT : Reply::WRONG;
}

void run_cls() { run_command("CLS"); }
void clear_whole_screen() { clear_screen(CLEAR_WHOLE_SCREEN); }

// What the drill does differently on the division board and the column board.
struct DrillBoard {
    void (*draw)();          // the problem on BOARD_WINDOW, its digits counted as drawn
    Reply (*take_answer)();  // read and checked
    const char* wrong;       // the verdict on a wrong answer
    void (*clear_after_verdict)();
};

constexpr DrillBoard DIVISION_DRILL_BOARD{
    .draw = draw_division_board,
    .take_answer = take_division_answer,
    .wrong = "\n\nWRONG---TRY AGAIN\n\n",
    .clear_after_verdict = run_cls,
};

constexpr DrillBoard COLUMN_DRILL_BOARD{
    .draw = draw_column_board,
    .take_answer = take_column_answer,
    .wrong = "\n\nWRONG---TRY AGAIN\n\n\n\n\n\n\n\n",
    .clear_after_verdict = clear_whole_screen,
};

const DrillBoard& drill_board() {
    return current_tutor().board == BoardKind::DIVISION ? DIVISION_DRILL_BOARD : COLUMN_DRILL_BOARD;
}

void load_problem(int k) {
    Problem p = problem(current_tutor().board, k);
    drill_state.top = p.top;
    drill_state.bottom = p.bottom;
}

void give_verdict(Reply reply) {
    write_console("%s", reply == Reply::RIGHT ? "\n\nCORRECT\n" : drill_board().wrong);
    write_console("Press RETURN\n\n");
    speak(reply == Reply::RIGHT ? SPOKEN_RIGHT : SPOKEN_WRONG);
    pass_line_end();  // the line end of the answer
    pass_line_end();  // RETURN, and whatever was typed before it
    drill_board().clear_after_verdict();
}

void give_lesson() {
    current_tutor().walkthrough();
    drill_state.walkthrough_pending = false;
    write_console("\n\nend of tutor");
    pass_line_end();
    clear_screen(CLEAR_WHOLE_SCREEN);
}

// Poses problem k until it is answered right.
void pose(int k) {
    for (;;) {
        load_problem(k);
        draw_problem();
        if (drill_state.walkthrough_pending) {
            give_lesson();
            continue;
        }
        Reply reply = drill_board().take_answer();
        if (reply == Reply::LESSON) {
            clear_screen(CLEAR_WINDOW);
            drill_state.walkthrough_pending = true;
            continue;
        }
        give_verdict(reply);
        if (reply == Reply::RIGHT) return;
    }
}

}  // namespace

void draw_problem() {
    split_place_digits(drill_state.top, drill_state.bottom);
    clear_screen(CLEAR_WHOLE_SCREEN);
    set_active_page(0);
    set_visual_page(0);
    set_text_color(NORMAL_TEXT_COLOR);
    set_background_color(TUTOR_BACKGROUND);
    drill_state.top_digits_drawn = 0;
    drill_state.bottom_digits_drawn = 0;
    put(NUMBER_WINDOW, 1, 1, drill_state.question_number);
    out_text(".");
    make_current(BOARD_WINDOW);
    drill_board().draw();
    drill_state.result = current_tutor().result(drill_state.top, drill_state.bottom);
    // Checked only on the division board.
    drill_state.remainder = drill_state.bottom ? static_cast<std::int16_t>(drill_state.top % drill_state.bottom) : 0;
}

void run_drill() {
    const Tutor& tutor = current_tutor();
    drill_state.walkthrough_pending = false;
    clear_screen(CLEAR_WHOLE_SCREEN);
    write_console("%s", tutor.count_prompt);
    speak(spoken_sentence(tutor.count_prompt));
    read_number(drill_state.count);
    drop_rest_of_line();  // "3 please" asks for three problems and answers none of them
    clear_screen(CLEAR_WHOLE_SCREEN);
    write_console("%s", tutor.introduction);
    run_command("pause");
    // The lists hold PROBLEM_COUNT problems: a larger count poses them all, and no more.
    int problems = std::min<int>(drill_state.count, PROBLEM_COUNT);
    for (int k = 0; k < problems; ++k) {
        clear_screen(CLEAR_WHOLE_SCREEN);
        // A problem posed again keeps its number.
        drill_state.question_number = static_cast<std::int16_t>(k + 1);
        pose(k);
    }
}

}  // namespace shell
