// Start-up, the main menu, and the end of a tutor program.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "dos/printer.h"
#include "shell/coach.h"
#include "shell/drill.h"
#include "shell/steps.h"
#include "shell/drill_events.h"
#include "shell/levels.h"
#include "shell/lists.h"
#include "shell/practice.h"
#include "shell/spoken.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "shell/worksheet.h"
#include "speech/speech.h"

namespace shell {

namespace {

// One tutor program's run: the tutor it is, who follows its drills (none by
// default), the level its problems are posed at (asked for, or chosen by the
// pupil's path once the pupil is named), and the problems its test number
// gave at that level, once taken.
struct TutorSession {
    const Tutor& tutor;
    DrillEvents* drill_events;
    int level;
    std::optional<TestNumber> test_number;  // given, not asked for
    ProblemLists lists;
};

// What became of a worksheet (its note), and what the follower has to say of it.
std::string printed_note(const TutorSession& session, char how, std::string note) {
    if (!session.drill_events) return note;
    std::string said = session.drill_events->worksheet_printed({&session.tutor, session.lists.test_number, how});
    return note.empty() ? said : note;
}

// note: what became of the last worksheet, when it did not reach the printer.
void show_menu(TutorScreen& screen, const std::string& note) {
    const Tutor& tutor = screen.tutor();
    screen.clear_screen(CLEAR_WHOLE_SCREEN);
    screen.write_console(_("\n\nPress CAP Lock and select an option\n\n"));
    screen.write_console("%s", translated(tutor.start_line));
    screen.write_console("%s", translated(tutor.print_line));
    screen.write_console(_("\n       (H) - Print a 20 Question Worksheet (laser printer)"));
    screen.write_console(_("\n       (Q) - Quit"));
    if (!note.empty()) screen.write_console("\n\n       %s", note.c_str());
}

// The path gone on to a skill of another level, which the skill screen has
// named: the drills after take that level's lists, and the coach's extra
// problems keep to it.
void follow_the_level(TutorSession& session) {
    std::optional<int> chosen = session.drill_events ? session.drill_events->level_chosen() : std::nullopt;
    if (chosen && *chosen != session.lists.level)
        session.lists = generate_level_lists(session.tutor, session.lists.test_number, *chosen);
}

void run_menu(TutorSession& session, TutorScreen& screen) {
    // One drill state for the program's drills: a count not typed as a number keeps the last.
    DrillState drill{};
    drill.steps_asked = steps_asked_in_environment();
    std::int16_t choice = 0;
    std::string note;
    do {
        show_menu(screen, note);
        screen.console().voice.speak(spoken_screen(screen.shown()));
        choice = static_cast<std::int16_t>(screen.console().input.read_key());
        note.clear();
        switch (choice & 0xFF) {
            case 'G':
                screen.clear_screen(CLEAR_WHOLE_SCREEN);
                run_drill(screen, session.lists, drill, session.drill_events);
                follow_the_level(session);
                break;
            case 'P':
                screen.clear_screen(CLEAR_WHOLE_SCREEN);
                note = printed_note(session, 'P', print_standard_worksheet(screen, session.lists));
                break;
            case 'H':
                screen.clear_screen(CLEAR_WHOLE_SCREEN);
                note = printed_note(session, 'H', print_laser_worksheet(screen, session.lists));
                break;
            default: break;  // lower case too: the menu is drawn again
        }
    } while ((choice & 0xFF) != 'Q');
}

// The program's screen, handed to all that writes on it with the console
// beside it; one tutor screen for the whole program, so the voice remembers
// what it said, and one printer, which keeps its report for the menu.
void tutor_program(TutorSession& session, VirtualScreen& program_screen, Keyboard& keyboard, Voice& voice) {
    Printer printer;
    TutorScreen screen(session.tutor, program_screen, Console{keyboard, voice, printer});
    screen.set_video_mode(14);
    if (session.drill_events) {
        session.drill_events->tutor_started(screen);
        if (auto chosen = session.drill_events->level_chosen()) session.level = *chosen;
    }
    session.lists = take_test_number(screen, session.level, session.test_number);
    run_menu(session, screen);
    screen.set_video_mode(-1);
}

}  // namespace

int run_tutor(const Tutor& tutor, int (*run_program)(TutorBody body), RecordsFollower* records) {
    // The records hear the drill first, then the path, then the coach.
    Followers followers{records};
    // A level asked for brings the way out of a stuck problem and the score;
    // the path's, with a pupil named, the pupil's own problems too. A pupil
    // named with no level asked for follows its path.
    std::optional<Practice> practice;
    auto level = level_asked_in_environment();
    // The pupil's answers read once, for the path and the coach alike.
    std::optional<pupil::PupilHistory> history;
    if (records) history.emplace(*records, tutor.operation.name);
    pupil::PupilHistory* path_history = history ? &*history : nullptr;
    if (!level && path_history && path_wanted()) level = LEVEL_FROM_PATH;
    if (level != LEVEL_FROM_PATH) path_history = nullptr;
    if (level == LEVEL_FROM_PATH && !path_history) {
        std::fprintf(stderr, _("Quorvik Plus: QUORVIK_LEVEL=path follows a pupil's path: name the pupil "
                             "(QUORVIK_PUPIL); the level stays %d.\n"), SKILL_LEVEL);
        level.reset();
    }
    // The path's level is the pupil's, known once the pupil is named.
    int asked = level && *level != LEVEL_FROM_PATH ? *level : SKILL_LEVEL;
    if (level) followers.add(&practice.emplace(tutor, std::nullopt, nullptr, path_history));
    // The coach, with the pupil's records or asked for.
    std::optional<Coach> coach;
    if (coach_wanted(records != nullptr)) followers.add(&coach.emplace(history ? &*history : nullptr));
    TutorSession session{tutor, &followers, asked, test_number_asked_in_environment(), {}};
    return run_program([&session](VirtualScreen& screen, Keyboard& keyboard, Voice& voice) {
        tutor_program(session, screen, keyboard, voice);
    });
}

}  // namespace shell
