#include "shell/lists.h"

#include <utility>

#include "core/keyboard.h"
#include "core/words.h"
#include "shell/levels.h"
#include "shell/spoken.h"
#include "shell/windows.h"
#include "speech/speech.h"

namespace shell {

namespace {

std::int16_t draw_until(ProblemLists& lists, int highest, bool zero_allowed) {
    for (;;) {
        int value = lists.next_random();
        if (value <= highest && (zero_allowed || value != 0)) return static_cast<std::int16_t>(value);
    }
}

}  // namespace

ProblemLists::ProblemLists(TestNumber number, BoardKind board) : test_number(number) {
    seed_random(number);
    generate_lists(board);
}

void ProblemLists::generate_lists(BoardKind board) {
    if (board == BoardKind::DIVISION) {
        for (auto& dividend : operand_lists.dividends) dividend = draw_until(*this, OPERAND_LIMIT - 1, false);
        for (auto& divisor : operand_lists.divisors) divisor = draw_until(*this, DIVISOR_LIMIT - 1, false);
        for (int k = 0; k < PROBLEM_COUNT; ++k)
            if (operand_lists.dividends[k] < operand_lists.divisors[k])
                std::swap(operand_lists.dividends[k], operand_lists.divisors[k]);
    } else {
        for (auto& number : operand_lists.numbers) number = draw_until(*this, OPERAND_LIMIT - 1, true);
    }
}

Problem ProblemLists::problem(BoardKind board, int k) const {
    if (board == BoardKind::DIVISION) return {operand_lists.dividends[k], operand_lists.divisors[k]};
    Problem p{operand_lists.numbers[2 * k], operand_lists.numbers[2 * k + 1]};
    if (p.top < p.bottom) std::swap(p.top, p.bottom);
    return p;
}

ProblemLists take_test_number(TutorScreen& screen, int level) {
    TestNumber number = 0;
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("Enter test number from 1 to 32000\n"));
    speak(spoken_screen(screen.shown()));
    read_number(number);
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("Skill Level set to %d\n\n"), level);
    screen.write_console(_("Press Enter to continue"));
    speak(spoken_screen(screen.shown()));
    pass_line_end();  // the line end of the test number, and what was typed after it
    pass_line_end();
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("\n\n\nPlease wait. Generating Number List"));
    return generate_level_lists(screen.tutor(), number, level);
}

}  // namespace shell
