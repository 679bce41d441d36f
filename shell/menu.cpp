// Start-up, the main menu, and the end of a tutor program.
#include <cstdint>
#include <string>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "shell/coach.h"
#include "shell/drill.h"
#include "shell/levels.h"
#include "shell/lists.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "shell/worksheet.h"

namespace shell {

namespace {

const Tutor* the_tutor = nullptr;
DrillEvents* drill_events = nullptr;  // the program's: run_program takes no arguments

// note: what became of the last worksheet, when it did not reach the printer.
void show_menu(const std::string& note) {
    const Tutor& tutor = current_tutor();
    clear_screen(CLEAR_WHOLE_SCREEN);
    write_console("\n\nPress CAP Lock and select an option\n\n");
    write_console("%s", tutor.start_line);
    write_console("%s", tutor.print_line);
    write_console("\n       (H) - Print a 20 Question Worksheet (laser printer)");
    write_console("\n       (Q) - Quit");
    if (!note.empty()) write_console("\n\n       %s", note.c_str());
}

void run_menu() {
    // One screen and one drill state for the program's drills: the voice
    // remembers what it said, and a count not typed as a number keeps the last.
    TutorScreen screen(current_tutor());
    DrillState drill{};
    std::int16_t choice = 0;
    std::string note;
    do {
        show_menu(note);
        choice = static_cast<std::int16_t>(read_key());
        note.clear();
        switch (choice & 0xFF) {
            case 'G':
                clear_screen(CLEAR_WHOLE_SCREEN);
                run_drill(screen, drill, drill_events);
                break;
            case 'P':
                clear_screen(CLEAR_WHOLE_SCREEN);
                print_standard_worksheet();
                note = worksheet_note();
                break;
            case 'H':
                clear_screen(CLEAR_WHOLE_SCREEN);
                print_laser_worksheet();
                note = worksheet_note();
                break;
            default: break;  // lower case too: the menu is drawn again
        }
    } while ((choice & 0xFF) != 'Q');
}

void tutor_program() {
    set_video_mode(14);
    take_test_number();
    run_menu();
    set_video_mode(-1);
}

}  // namespace

const Tutor& current_tutor() { return *the_tutor; }
void set_current_tutor(const Tutor& tutor) { the_tutor = &tutor; }

int run_tutor(const Tutor& tutor, int (*run_program)(void (*body)()), DrillEvents* events) {
    set_current_tutor(tutor);
    static std::optional<Coach> coach;
    if (coach_asked_in_environment()) coach.emplace(events);
    drill_events = coach ? &*coach : events;
    if (auto level = level_asked_in_environment()) skill_level = *level;
    return run_program(tutor_program);
}

}  // namespace shell
