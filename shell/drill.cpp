#include "shell/drill.h"

#include <algorithm>

#include "screen/dos/commands.h"
#include "screen/keyboard.h"
#include "screen/virtual_screen.h"
#include "shell/lists.h"
#include "shell/place_digits.h"
#include "shell/tutor.h"
#include "shell/windows.h"

DrillState drill_state{};

namespace {

enum class Reply { RIGHT, WRONG, LESSON };

bool is_division() { return current_tutor().board == BoardKind::DIVISION; }

// A digit of an operand at board row and column; counts as drawn.
void draw_digit(int row, int column, std::int16_t digit, std::int16_t& drawn) {
    put(BOARD_WINDOW, row, column, digit);
    ++drawn;
}

// The places an operand reaches are drawn, hundreds down to ones; the ones digit always.
void draw_operand(int row, std::int16_t value, std::int16_t hundreds, std::int16_t tens, std::int16_t ones,
                  std::int16_t& drawn) {
    if (value >= 100) draw_digit(row, 14, hundreds, drawn);
    if (value >= 10) draw_digit(row, 16, tens, drawn);
    draw_digit(row, 18, ones, drawn);
}

void draw_division_board() {
    const PlaceDigits& d = place_digits;
    draw_operand(3, drill_state.top, d.top_hundreds, d.top_tens, d.top_ones, drill_state.top_digits_drawn);
    put(BOARD_WINDOW, 3, 10, ")");
    put(BOARD_WINDOW, 2, 10, "______________");
    if (drill_state.bottom >= 10) draw_digit(3, 6, d.bottom_tens, drill_state.bottom_digits_drawn);
    draw_digit(3, 8, d.bottom_ones, drill_state.bottom_digits_drawn);
}

void draw_column_board() {
    const PlaceDigits& d = place_digits;
    draw_operand(3, drill_state.top, d.top_hundreds, d.top_tens, d.top_ones, drill_state.top_digits_drawn);
    put(BOARD_WINDOW, 4, 2, current_tutor().operator_sign);
    draw_operand(4, drill_state.bottom, d.bottom_hundreds, d.bottom_tens, d.bottom_ones,
                 drill_state.bottom_digits_drawn);
    set_text_position(5, 1);
    for (int dash = 0; dash < 20; ++dash) out_text("-");
}

void load_problem(int k) {
    Problem p = problem(current_tutor().board, k);
    drill_state.top = p.top;
    drill_state.bottom = p.bottom;
}

Reply take_answer() {
    if (is_division()) {
        set_text_position(1, 12);
        read_number(drill_state.answer);
        set_text_position(1, 20);
        if (drill_state.answer == TUTOR_REQUEST) return Reply::LESSON;
        write_console(" R=");
        read_number(drill_state.remainder_answer);
        set_text_position(15, 18);
        return drill_state.answer == drill_state.result && drill_state.remainder_answer == drill_state.remainder
                   ? Reply::RIGHT
                   : Reply::WRONG;
    }
    set_text_position(6, 11);
    read_number(drill_state.answer);
    if (drill_state.answer == TUTOR_REQUEST) return Reply::LESSON;
    return drill_state.answer == drill_state.result ? Reply::RIGHT : Reply::WRONG;
}

void give_verdict(Reply reply) {
    if (reply == Reply::RIGHT)
        write_console("\n\nCORRECT\n");
    else if (is_division())
        write_console("\n\nWRONG---TRY AGAIN\n\n");
    else
        write_console("\n\nWRONG---TRY AGAIN\n\n\n\n\n\n\n\n");
    write_console("Press RETURN\n\n");
    read_char();  // the line end of the answer
    read_char();  // RETURN
    if (is_division())
        run_command("CLS");
    else
        clear_screen(CLEAR_WHOLE_SCREEN);
}

void give_lesson() {
    current_tutor().walkthrough();
    drill_state.walkthrough_pending = false;
    write_console("\n\nend of tutor");
    read_char();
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
        Reply reply = take_answer();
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
    if (is_division())
        draw_division_board();
    else
        draw_column_board();
    drill_state.result = current_tutor().result(drill_state.top, drill_state.bottom);
    if (is_division())
        drill_state.remainder = drill_state.bottom ? static_cast<std::int16_t>(drill_state.top % drill_state.bottom) : 0;
}

void run_drill() {
    const Tutor& tutor = current_tutor();
    drill_state.walkthrough_pending = false;
    clear_screen(CLEAR_WHOLE_SCREEN);
    write_console("%s", tutor.count_prompt);
    read_number(drill_state.count);
    clear_screen(CLEAR_WHOLE_SCREEN);
    write_console("%s", tutor.introduction);
    run_command("pause");
    drill_state.question_number = 0;
    // The lists hold PROBLEM_COUNT problems: a larger count poses them all, and no more.
    int problems = std::min<int>(drill_state.count, PROBLEM_COUNT);
    for (int k = 0; k < problems; ++k) {
        clear_screen(CLEAR_WHOLE_SCREEN);
        if (is_division())
            drill_state.question_number = static_cast<std::int16_t>(k + 1);
        else
            ++drill_state.question_number;
        pose(k);
    }
}
