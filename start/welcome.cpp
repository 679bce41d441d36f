// QUORVIK.EXE: the product's welcome, shown once the installer has copied it.
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "core/keyboard.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "start/product_screen.h"

namespace {

void welcome(VirtualScreen& screen, Keyboard& keyboard, Voice&) {
    draw_title(screen);
    screen.set_text_position(5, 1);
    screen.out_text(_("Four tutors that work written arithmetic the way it is done on paper:"));
    int row = 7;
    // The tutors take rows 7 to 10, which leaves row 11 blank above the fixed text on row 12; a
    // longer table would run into it.
    for (const TutorEntry& tutor : TUTORS) {
        std::string title = translated(tutor.operation.title);
        // Pads the title to 16 so the skills line up: a title of size 11 gets 5 spaces. One of 16
        // or more gets a single space, which also keeps the unsigned subtraction from wrapping.
        std::string line = title + std::string(title.size() < 16 ? 16 - title.size() : 1, ' ') + translated(tutor.skill);
        screen.set_text_position(row++, 5);
        screen.out_text(line);
    }
    screen.set_text_position(12, 1);
    screen.out_text(_("To start one of them, type ZORUR <ENTER> in this directory."));
    screen.set_text_position(14, 1);
    screen.out_text(_("Press any key to continue."));
    keyboard.read_key();
    // Comes after the key, so the text stays up until it has been read.
    screen.set_video_mode(-1);
}

const ProgramUsage WELCOME_USAGE = {
    "QUORVIK.EXE", "", 0,
    N_("The welcome of Quorvik Plus, shown once the installer has copied the product:\n"
       "the four tutors, and how to start them. Any key ends it.\n")};

}  // namespace

int main(int argc, char** argv) {
    start_words();
    // A status here ends the program before the welcome is run.
    if (auto status = read_command_line(argc, argv, WELCOME_USAGE).exit_status) return *status;
    return run_program(welcome);
}
