#include "shell/drill.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "pupil/history.h"
#include "shell/board.h"
#include "shell/drill_events.h"
#include "shell/lists.h"
#include "shell/place_digits.h"
#include "shell/spoken.h"
#include "shell/steps.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "speech/speech.h"

namespace shell {

namespace {

enum class Reply { RIGHT, WRONG, LESSON };

// The verdicts as the voice says them.
constexpr const char* SPOKEN_RIGHT = N_("Correct");
constexpr const char* SPOKEN_WRONG = N_("Wrong, try again");

// What the drill works with: the screen, the lists it poses from, its state,
// the follower and what the drill's end tells it.
struct DrillRun {
    TutorScreen& screen;
    const ProblemLists& lists;
    DrillState& state;
    DrillEvents& events;
    DrillEnd end;
};

// A digit of an operand at board row and column; counts as drawn.
void draw_digit(TutorScreen& screen, int row, int column, std::int16_t digit, std::int16_t& drawn) {
    screen.put(BOARD_WINDOW, row, column, digit);
    ++drawn;
}

constexpr int PLACE_VALUES[PLACE_COUNT] = {1, 10, 100, 1000};

using Digit = std::int16_t (PlaceDigits::*)(Place) const;

// The places an operand reaches are drawn, from `highest` down to the ones;
// the ones digit always.
void draw_operand(TutorScreen& screen, const PlaceDigits& digits, int row, int ones_column, std::int16_t value,
                  Digit digit, Place highest, std::int16_t& drawn) {
    for (Place p = highest; p > ONES; p = lower_place(p))
        if (value >= PLACE_VALUES[p]) draw_digit(screen, row, ones_column - COLUMN_UNIT * p, (digits.*digit)(p), drawn);
    draw_digit(screen, row, ones_column, (digits.*digit)(ONES), drawn);
}

void draw_division_board(TutorScreen& screen, DrillState& state) {
    draw_operand(screen, state.digits, DIVISION_PROBLEM_ROW, board_column(ONES), state.top, &PlaceDigits::top,
                 HUNDREDS, state.top_digits_drawn);
    screen.put(BOARD_WINDOW, DIVISION_PROBLEM_ROW, BRACKET_COLUMN, ")");
    screen.put(BOARD_WINDOW, BRACKET_ROW, BRACKET_COLUMN, BRACKET_LINE);
    draw_operand(screen, state.digits, DIVISION_PROBLEM_ROW, DIVISOR_ONES_COLUMN, state.bottom, &PlaceDigits::bottom,
                 TENS, state.bottom_digits_drawn);
}

void draw_column_board(TutorScreen& screen, DrillState& state) {
    draw_operand(screen, state.digits, TOP_ROW, board_column(ONES), state.top, &PlaceDigits::top, HUNDREDS,
                 state.top_digits_drawn);
    screen.put(BOARD_WINDOW, BOTTOM_ROW, SIGN_COLUMN, screen.tutor().operation.sign);
    draw_operand(screen, state.digits, BOTTOM_ROW, board_column(ONES), state.bottom, &PlaceDigits::bottom, HUNDREDS,
                 state.bottom_digits_drawn);
    screen.set_text_position(RULE_ROW, 1);
    for (int dash = 0; dash < RULE_LENGTH; ++dash) screen.out_text("-");
}

// The quotient is typed above the dividend, the remainder after " R=".
constexpr int QUOTIENT_TYPING_COLUMN = board_column(THOUSANDS);
constexpr int REMAINDER_TYPING_COLUMN = 20;
constexpr int DIVISION_VERDICT_ROW = 15, DIVISION_VERDICT_COLUMN = 18;

// 9999 asks for the lesson, unless it is the right answer.
bool asks_for_lesson(const DrillState& state) {
    return state.answer == TUTOR_REQUEST && state.result != TUTOR_REQUEST;
}

std::string said_problem(const TutorScreen& screen, const DrillState& state) {
    return problem_sentence(screen.tutor(), state.top, state.bottom);
}

Reply take_division_answer(TutorScreen& screen, DrillState& state) {
    screen.set_text_position(QUOTIENT_ROW, QUOTIENT_TYPING_COLUMN);
    screen.console().voice.speak(said_problem(screen, state));
    screen.console().voice.lesson_offered();
    state.answer = screen.console().input.read_decimal_answer(state.answer_typed);
    screen.set_text_position(QUOTIENT_ROW, REMAINDER_TYPING_COLUMN);
    if (asks_for_lesson(state)) return Reply::LESSON;
    screen.write_console(" R=");
    state.remainder_answer = screen.console().input.read_decimal_answer(state.remainder_typed);
    screen.set_text_position(DIVISION_VERDICT_ROW, DIVISION_VERDICT_COLUMN);
    return state.answer == state.result && state.remainder_answer == state.remainder ? Reply::RIGHT : Reply::WRONG;
}

Reply take_column_answer(TutorScreen& screen, DrillState& state) {
    screen.set_text_position(ANSWER_ROW, ANSWER_TYPING_COLUMN);
    screen.console().voice.speak(said_problem(screen, state));
    screen.console().voice.lesson_offered();
    state.answer = screen.console().input.read_decimal_answer(state.answer_typed);
    if (asks_for_lesson(state)) return Reply::LESSON;
    return state.answer == state.result ? Reply::RIGHT : Reply::WRONG;
}

void run_cls(TutorScreen& screen) { screen.run_command("CLS"); }
void clear_whole_screen(TutorScreen& screen) { screen.clear_screen(CLEAR_WHOLE_SCREEN); }

// What the drill does differently on the division board and the column board.
struct DrillBoard {
    void (*draw)(TutorScreen&, DrillState&);          // the problem on BOARD_WINDOW, its digits counted as drawn
    Reply (*take_answer)(TutorScreen&, DrillState&);  // read and checked
    int rows_after_wrong;    // blank rows between a wrong verdict and "Press RETURN"
    void (*clear_after_verdict)(TutorScreen&);
};

constexpr DrillBoard DIVISION_DRILL_BOARD{
    .draw = draw_division_board,
    .take_answer = take_division_answer,
    .rows_after_wrong = 1,
    .clear_after_verdict = run_cls,
};

constexpr DrillBoard COLUMN_DRILL_BOARD{
    .draw = draw_column_board,
    .take_answer = take_column_answer,
    .rows_after_wrong = 7,
    .clear_after_verdict = clear_whole_screen,
};

const DrillBoard& drill_board(const TutorScreen& screen) {
    return screen.tutor().operation.board == BoardKind::DIVISION ? DIVISION_DRILL_BOARD : COLUMN_DRILL_BOARD;
}

// The verdict, the follower's lines below it (the blank rows before "Press
// RETURN" give way to them), then RETURN. A problem worked on the board in
// steps leaves no answer's line end to pass.
void give_verdict(TutorScreen& screen, Reply reply, const std::vector<std::string>& lines, bool answer_typed = true) {
    const DrillBoard& board = drill_board(screen);
    screen.write_console("%s", reply == Reply::RIGHT ? _("\n\nCORRECT\n") : _("\n\nWRONG---TRY AGAIN\n"));
    std::string spoken = translated(reply == Reply::RIGHT ? SPOKEN_RIGHT : SPOKEN_WRONG);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        screen.write_console("%s\n", line.c_str());
        // The lines' sentences end in their own stops, and one run over two
        // lines is said as one: after the verdict a stop, then a blank between lines.
        spoken += (k == 0 ? ". " : " ") + spoken_sentence(line);
    }
    int rows = reply == Reply::RIGHT ? 0 : board.rows_after_wrong;
    int written = static_cast<int>(lines.size());
    if (written > 0) rows = std::max(rows - written, 1);
    for (int row = 0; row < rows; ++row) screen.write_console("\n");
    screen.write_console(_("Press RETURN\n\n"));
    screen.console().voice.speak(sentences({spoken, _("Press RETURN")}));
    if (answer_typed) screen.console().input.pass_line_end();  // the line end of the answer
    screen.console().input.pass_line_end();  // RETURN, and whatever was typed before it
    board.clear_after_verdict(screen);
}

// Tells the follower how far the lesson went, when the program ends inside it too.
class LessonReport {
public:
    LessonReport(DrillEvents& events, const TutorScreen& screen, const PosedProblem& problem)
        : events_(events), screen_(screen), lesson_{.problem = problem, .pauses_followed = 0, .finished = false},
          pauses_before_(screen.pauses_taken()) {}
    LessonReport(const LessonReport&) = delete;
    LessonReport& operator=(const LessonReport&) = delete;
    ~LessonReport() {
        if (reported_) return;
        try {
            tell();
        } catch (...) {  // the program is already ending
        }
    }
    void finish() {
        lesson_.finished = true;
        reported_ = true;
        tell();
    }

private:
    void tell() {
        lesson_.pauses_followed = screen_.pauses_taken() - pauses_before_;
        events_.lesson_given(lesson_);
    }
    DrillEvents& events_;
    const TutorScreen& screen_;
    GivenLesson lesson_;
    int pauses_before_;
    bool reported_ = false;
};

// passed: the lesson's pauses that go on unseen, to show it from a later step;
// asked: for 9999 (or a step), not by a follower: the score counts the lessons asked for.
void give_lesson(DrillRun& run, const PosedProblem& problem, int passed, bool asked) {
    TutorScreen& screen = run.screen;
    LessonReport report(run.events, run.screen, problem);
    run.screen.mark_lesson(run.events.lesson_mark(problem));
    run.screen.pass_pauses(passed);
    run.screen.tutor().walkthrough(run.state, run.screen);
    run.screen.mark_lesson(std::nullopt);
    run.screen.pass_pauses(0);
    run.state.walkthrough_pending = false;
    screen.write_console(_("\n\nend of tutor"));
    screen.console().voice.speak(_("end of tutor"));
    screen.console().input.pass_line_end();
    if (asked) ++run.end.lessons_given;
    report.finish();
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

GivenAnswer given_answer(const DrillRun& run, const PosedProblem& problem, Reply reply, int attempt, double seconds,
                         const StepsWorked* steps) {
    bool division = run.screen.tutor().operation.board == BoardKind::DIVISION;
    return GivenAnswer{
        .problem = problem,
        .answer = run.state.answer,
        .remainder_answer = division ? run.state.remainder_answer : std::nullopt,
        .answer_typed = run.state.answer_typed,
        .remainder_typed = division ? run.state.remainder_typed : std::string{},
        .right = reply == Reply::RIGHT,
        .attempt = attempt,
        .seconds = seconds,
        .steps = steps ? steps->tries : std::string{},
        .helped = steps && steps->helped,
        .cell_written = steps && steps->cell_written,
    };
}

// Whether the problem is worked on the board in steps, and how many of its
// cells are written already: QUORVIK_STEPS, else the follower's choice.
std::optional<int> steps_to_take(DrillRun& run, const PosedProblem& problem) {
    if (run.state.steps_asked == false) return std::nullopt;
    std::optional<int> chosen = run.events.steps_to_take(problem);
    if (run.state.steps_asked == true) return chosen.value_or(0);
    return chosen;
}

// Worked cell by cell, every cell ends right: the answer is the result.
void take_worked_answer(TutorScreen& screen, DrillState& state, const StepsWorked& steps) {
    state.answer = state.result;
    state.answer_typed = digit_text(state.result);
    state.remainder_answer = state.remainder;
    state.remainder_typed = digit_text(state.remainder);
    bool division = screen.tutor().operation.board == BoardKind::DIVISION;
    // The verdict under the board's last row the lesson writes on.
    if (division) {
        screen.set_text_position(DIVISION_VERDICT_ROW, DIVISION_VERDICT_COLUMN);
    } else {
        screen.set_text_position(std::max(ANSWER_ROW, steps.lowest_row), ANSWER_TYPING_COLUMN);
        screen.write_console("\n");  // where the RETURN of a typed answer leaves the cursor
    }
}

// Poses a problem until it is answered right.
void pose(DrillRun& run, const PosedProblem& problem) {
    TutorScreen& screen = run.screen;
    const DrillBoard& board = drill_board(screen);
    int attempt = 0, lessons = 0, passed = 0;
    bool offered = run.events.lesson_first(problem);
    if (offered) {
        run.state.walkthrough_pending = true;
        ++lessons;
        run.events.lesson_offered(problem);
    }
    for (;;) {
        run.state.top = problem.top;
        run.state.bottom = problem.bottom;
        draw_problem(run.screen, run.state);
        if (run.state.walkthrough_pending) {
            give_lesson(run, problem, passed, !offered);
            passed = 0;
            offered = false;
            continue;
        }
        run.events.problem_posed(problem);
        auto asked = std::chrono::steady_clock::now();
        std::optional<int> worked = steps_to_take(run, problem);
        std::optional<StepsWorked> steps;
        Reply reply = Reply::RIGHT;
        if (worked) {
            screen.console().voice.speak(said_problem(screen, run.state));
            steps = work_steps(screen, run.state, *worked, [&run, &problem](int place, int digit) {
                return run.events.cell_wrong(WrongCell{.problem = problem, .place = place, .digit = digit});
            });
            if (steps->lesson_from_pause) {
                reply = Reply::LESSON;
                passed = *steps->lesson_from_pause;
            } else {
                take_worked_answer(screen, run.state, *steps);
            }
        } else {
            reply = board.take_answer(run.screen, run.state);
        }
        if (reply == Reply::LESSON) {
            screen.clear_screen(CLEAR_WINDOW);
            run.state.walkthrough_pending = true;
            ++lessons;
            run.events.lesson_asked(problem);
            continue;
        }
        double seconds = seconds_since(asked);
        ++attempt;
        if (pupil::right_at_first_try({reply == Reply::RIGHT, attempt, lessons, steps && steps->helped}))
            ++(problem.extra ? run.end.extra_right_first_time : run.end.right_first_time);
        if (reply == Reply::WRONG) ++run.end.wrong_answers;
        GivenAnswer given = given_answer(run, problem, reply, attempt, seconds, steps ? &*steps : nullptr);
        give_verdict(screen, reply, run.events.answer_given(given), !steps);
        if (reply == Reply::RIGHT) return;
    }
}

// Problem k of the lists, then the follower's extra problems after it.
void pose_with_extras(DrillRun& run, int k) {
    Problem p = run.events.problem_to_pose(k).value_or(run.lists.problem(run.screen.tutor().operation.board, k));
    // A problem posed again keeps its number, and so do the extra problems after it.
    PosedProblem posed{.top = p.top, .bottom = p.bottom, .question_number = static_cast<std::int16_t>(k + 1),
                       .extra = false};
    run.state.question_number = posed.question_number;
    pose(run, posed);
    ++run.end.problems_posed;
    for (Problem extra : run.events.extra_problems(posed)) {
        run.screen.clear_screen(CLEAR_WHOLE_SCREEN);
        pose(run, PosedProblem{.top = extra.top, .bottom = extra.bottom, .question_number = posed.question_number,
                               .extra = true});
        ++run.end.extra_problems_posed;
    }
}

}  // namespace

void draw_problem(TutorScreen& screen, DrillState& state) {
    state.digits = split_place_digits(state.top, state.bottom);
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.set_active_page(0);
    screen.set_visual_page(0);
    screen.set_text_color(NORMAL_TEXT_COLOR);
    screen.set_background_color(TUTOR_BACKGROUND);
    state.top_digits_drawn = 0;
    state.bottom_digits_drawn = 0;
    screen.put(NUMBER_WINDOW, 1, 1, state.question_number);
    screen.out_text(".");
    screen.make_current(BOARD_WINDOW);
    drill_board(screen).draw(screen, state);
    state.result = screen.tutor().operation.result(state.top, state.bottom);
    // Checked only on the division board.
    state.remainder = remainder_of(state.top, state.bottom);
}

std::int16_t remainder_of(std::int16_t dividend, std::int16_t divisor) {
    return divisor ? static_cast<std::int16_t>(dividend % divisor) : std::int16_t{0};
}

void run_drill(TutorScreen& screen, const ProblemLists& lists, DrillState& state, DrillEvents* events) {
    DrillEvents none;
    DrillRun run{.screen = screen, .lists = lists, .state = state, .events = events ? *events : none, .end = {}};
    const Tutor& tutor = screen.tutor();
    state.walkthrough_pending = false;
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console("%s", translated(tutor.count_prompt));
    const Console& console = screen.console();
    console.voice.speak(spoken_sentence(translated(tutor.count_prompt)));
    console.input.read_number(state.count);
    console.input.drop_rest_of_line();  // "3 please" asks for three problems and answers none of them
    run.events.drill_started(DrillStart{.tutor = &tutor, .test_number = lists.test_number, .lists = &lists, .count_asked = state.count});
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console("%s", translated(tutor.introduction));
    console.voice.speak(sentences({spoken_screen(screen.shown()), _("Press any key to continue")}));  // the pause's own prompt
    screen.run_command("pause");
    // The lists hold PROBLEM_COUNT problems: a larger count poses them all, and no more.
    int problems = std::min<int>(state.count, PROBLEM_COUNT);
    for (int k = 0; k < problems; ++k) {
        screen.clear_screen(CLEAR_WHOLE_SCREEN);
        pose_with_extras(run, k);
    }
    run.end.count_asked = state.count;
    run.end.screen = &screen;
    run.events.drill_ended(run.end);
}

}  // namespace shell
