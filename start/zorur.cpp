// ZORUR: the product's start menu. It lists the four tutors, starts the one
// chosen from the product's own directory, waits for it and comes back.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "core/backend.h"
#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "host/child_program.h"
#include "speech/speech.h"
#include "start/product_screen.h"
#include "start/zorur.h"

namespace {

// The menu as it is said, its choices in order; notice: why a tutor could
// not be started, until the next key.
std::string spoken_menu(const std::string& notice) {
    std::string said = _("Choose a tutor:");
    for (const TutorEntry& tutor : TUTORS) said += std::string(" ") + tutor.key + ": " + translated(tutor.operation.title) + ".";
    said += _(" Q: Quit.");
    if (!notice.empty()) said += " " + notice;
    return said;
}

void draw_menu(VirtualScreen& screen, const std::string& notice) {
    draw_title(screen);
    screen.set_text_position(5, 1);
    screen.out_text(_("Choose a tutor:"));
    int row = 7;
    for (const TutorEntry& tutor : TUTORS) {
        screen.set_text_position(row++, 8);
        screen.out_text(std::string("(") + tutor.key + ") - " + translated(tutor.operation.title));
    }
    screen.set_text_position(row + 1, 8);
    screen.out_text(_("(Q) - Quit"));
    if (!notice.empty()) {
        screen.set_text_position(row + 4, 1);
        screen.out_text(notice);
    }
}

// The tutor's file is in ZORUR's own directory; it runs where ZORUR was
// started, so that PRTCR.DAT lands where the user is, not among the programs.
// Empty when it ran, else why it could not be started.
std::string start_tutor(Backend& backend, const TutorEntry& tutor) {
    if (run_and_wait(backend, own_directory() + "/" + tutor.operation.name, {}, ".")) return "";
    return format_text(_("The %s tutor cannot be started: %s"), translated(tutor.operation.title), std::strerror(errno));
}

void start_menu(VirtualScreen& screen, Keyboard& keyboard, Voice& voice) {
    std::string notice;
    for (;;) {
        draw_menu(screen, notice);
        voice.speak(spoken_menu(notice));
        int key = std::toupper(keyboard.read_key() & 0xFF);
        notice.clear();
        if (key == 'Q') break;
        for (const TutorEntry& tutor : TUTORS)
            if (key == tutor.key) notice = start_tutor(keyboard.backend(), tutor);
    }
    screen.set_video_mode(-1);
}

const ProgramUsage ZORUR_USAGE = {
    "ZORUR", "", 0,
    N_("The start menu of Quorvik Plus: A, S, M or D starts the addition, subtraction,\n"
       "multiplication or division tutor from this program's directory, Q leaves.\n")};

}  // namespace

int run_zorur(int argc, char** argv) {
    start_words();
    if (auto status = read_command_line(argc, argv, ZORUR_USAGE).exit_status) return *status;
    return run_speaking_program(start_menu);
}
