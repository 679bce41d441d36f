/*
 * Brings a tutor from its start to its problem lists, pausing on the level screen until Enter is
 * pressed. Each screen is written in full before it is spoken, since the voice is given what the
 * screen shows at that moment.
 */
#include "shell/lists.h"

#include "core/keyboard.h"
#include "core/words.h"
#include "shell/levels.h"
#include "shell/spoken.h"
#include "shell/windows.h"
#include "speech/speech.h"

namespace shell {

ProblemLists take_test_number(TutorScreen& screen, int level, std::optional<TestNumber> given) {
    TestNumber number = 0;
    const Console& console = screen.console();
    if (given) {
        number = *given;
    } else {
        screen.clear_screen(CLEAR_WHOLE_SCREEN);
        screen.write_console(_("Enter test number from 1 to 32000\n"));
        console.voice.speak(spoken_screen(screen.shown()));
        console.input.read_number(number);
    }
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("Skill Level set to %d\n\n"), level);
    screen.write_console(_("Press Enter to continue"));
    console.voice.speak(spoken_screen(screen.shown()));
    if (!given) console.input.pass_line_end();  // the line end of the test number, and what was typed after it
    // With a number given, this is the only wait; after a typed one, the call above has used up
    // its line end, which would otherwise end this wait at once.
    console.input.pass_line_end();
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("\n\n\nPlease wait. Generating Number List"));
    return generate_level_lists(screen.tutor(), number, level);
}

}  // namespace shell
