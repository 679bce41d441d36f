// The installer: copies the product from the diskette (the directory it is
// started in) into \KLV, or a directory the user names, on drive C or D.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "core/backend.h"
#include "core/keyboard.h"
#include "core/text.h"
#include "core/virtual_screen.h"
#include "core/words.h"
#include "dos/commands.h"
#include "dos/disk.h"
#include "dos/disk_commands.h"
#include "dos/dos_names.h"
#include "dos/drives.h"
#include "dos/printer.h"

namespace {

constexpr int INSTALLER_VIDEO_MODE = 16;
constexpr int INSTALLER_COLOR = 3;
// The least free space asked for, whatever the diskette holds.
constexpr std::uint64_t LEAST_SPACE_NEEDED = 600000;
constexpr int ABORT_EXIT_STATUS = 1;

const char* const DOTS = ".......................................................................";
const char* const INSTALLING = N_("Installing files.........Please wait");

// The command lines for each drive, exactly as the installer gives them.
struct DriveCommands {
    const char* klv;
    const char* make_klv;
    const char* copy_to_klv;
    const char* change_to_klv;
    const char* change_drive;
    const char* copy_here;  // into the drive's current directory
};

const DriveCommands DRIVE_C_COMMANDS{"C:\\KLV", "MD C:\\KLV", "COPY *.* C:\\KLV", "CD C:\\KLV", "C:", "COPY *.* c:"};
const DriveCommands DRIVE_D_COMMANDS{"D:\\KLV", "MD D:\\KLV", "COPY *.* D:\\KLV", "CD D:\\KLV", "D:", "COPY *.* D:"};

enum class Ending { COMPLETE, ABORT };

// The diskette's files, as "COPY *.*" takes them.
CopySource diskette_files() { return copy_source("*.*").value_or(CopySource{}); }

// Enough space holds every file of the diskette.
std::uint64_t space_needed() {
    CopySource diskette = diskette_files();
    std::uint64_t total = 0;
    for (const std::string& name : diskette.names) {
        struct stat info {};
        if (stat((diskette.directory + "/" + name).c_str(), &info) == 0) total += static_cast<std::uint64_t>(info.st_size);
    }
    return std::max(total, LEAST_SPACE_NEEDED);
}

bool same_contents(const std::string& a, const std::string& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second) return false;
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

const DriveCommands& commands_of(char letter) {
    return upper_case(letter) == 'D' ? DRIVE_D_COMMANDS : DRIVE_C_COMMANDS;
}

// The answer to a yes/no question: the first character is the line end of
// the previous answer, the second is the answer.
int read_answer(Keyboard& keyboard) {
    keyboard.read_char();
    return keyboard.read_char();
}

bool is_yes(int answer) { return answer == 'y' || answer == 'Y'; }
bool is_no(int answer) { return answer == 'n' || answer == 'N'; }

// A path with "." or ".." among its names does not say where it leads.
bool climbs(std::string_view path) {
    if (has_drive(path)) path.remove_prefix(2);
    while (!path.empty()) {
        std::size_t end = path.find_first_of("\\/");
        std::string_view name = path.substr(0, end);
        if (name == "." || name == "..") return true;
        path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    }
    return false;
}

// One run of the installer: its screens, written on the screen it is handed,
// what the user typed at the keyboard and chose on them, and the printer a
// command line may send to.
class Installation {
public:
    Installation(VirtualScreen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
    void run();

private:
    bool arrived_whole(const std::optional<std::string>& directory);
    Ending after_copy(const std::optional<std::string>& directory);
    void write_at(int row, int column, std::string_view text);
    void clear() { screen_.clear(CLEAR_WINDOW); }
    void whole_screen_window() { screen_.set_text_window(1, 1, 200, 200); }
    void run_command(std::string_view line) { ::run_command(screen_, keyboard_, printer_, line); }
    void pause_at(int row);
    bool welcome_screen();
    void drive_screen();
    bool read_free_space();
    enum class SpaceAnswer { LOAD, DO_NOT_LOAD };
    SpaceAnswer space_screen();
    Ending install_into_klv(bool make_it);
    Ending new_path_screen();
    Ending directory_step();
    Ending install_product();
    void completion_screen();
    void abort_screen();

    VirtualScreen& screen_;
    Keyboard& keyboard_;
    Printer printer_;
    char drive_letter_ = 'C';  // as typed
    int drive_number_ = 3;
    DiskSpace space_;
    std::string new_path_;  // held whole, however long
    std::string installed_at_;  // where the new path led, as the completion screen names it
    bool installed_in_new_path_ = false;
};

// After the copy: every file of the diskette is in the (host) directory, whole. Each
// one that is not is named at the console cursor, below what COPY said.
bool Installation::arrived_whole(const std::optional<std::string>& directory) {
    CopySource diskette = diskette_files();
    bool whole = directory.has_value();
    for (const std::string& name : diskette.names) {
        if (directory && same_contents(diskette.directory + "/" + name, *directory + "/" + matching_entry(*directory, name)))
            continue;
        screen_.write_console(_("Couldn't copy %s\n"), name.c_str());
        whole = false;
    }
    return whole;
}

// The copy was stopped, or did not bring everything: the reasons stay on the
// screen until a key is pressed (a stop signal ends the wait at once).
Ending Installation::after_copy(const std::optional<std::string>& directory) {
    if (stop_signal || keyboard_.stopped_by_ctrl_c()) return Ending::ABORT;
    if (arrived_whole(directory)) return Ending::COMPLETE;
    run_command("PAUSE");
    return Ending::ABORT;
}

// Write (r, c): the text at a position of the whole-screen window. The
// installer's screens have one cursor: a typed answer is echoed after the text.
void Installation::write_at(int row, int column, std::string_view text) {
    screen_.set_text_position(row, column);
    screen_.out_text(text);
    screen_.console_cursor = screen_.text_position;
}

void Installation::pause_at(int row) {
    screen_.set_text_position(row, 1);
    run_command("PAUSE");
}

bool Installation::welcome_screen() {
    for (;;) {
        screen_.clear(CLEAR_WHOLE_SCREEN);
        whole_screen_window();
        clear();
        write_at(1, 25, _("Welcome to Quorvik Plus(TM)."));
        write_at(3, 1, _("This installation program will copy all of Quorvik Plus(TM) files to your"));
        write_at(4, 1, _("hard drive. A directory called \\KLV will be created on your hard drive to"));
        write_at(5, 1, _("contain these files."));
        write_at(6, 1, DOTS);
        write_at(7, 1, _("If you would like to install the files into a subdirectory other than"));
        write_at(8, 1, _("\\KLV, the installation program will let you enter a different subdirectory"));
        write_at(9, 1, _("name during the installation process."));
        write_at(10, 1, DOTS);
        write_at(12, 1, _("Press (C) to continue."));
        write_at(13, 1, _("Press (Q) to Quit."));
        int key = keyboard_.read_key() & 0xFF;
        if (key == 'C' || key == 'c' || key == 'Q' || key == 'q') {
            screen_.clear(CLEAR_WHOLE_SCREEN);
            return key == 'C' || key == 'c';
        }
    }
}

void Installation::drive_screen() {
    for (;;) {
        whole_screen_window();
        clear();
        write_at(1, 1, _("Please enter the hard drive letter (C or D) where you would"));
        write_at(2, 1, _("like to have Quorvik Plus (TM) installed then press ENTER."));
        screen_.set_text_position(4, 1);
        int letter = keyboard_.read_char();
        if (letter == 'c' || letter == 'C' || letter == 'd' || letter == 'D') {
            drive_letter_ = static_cast<char>(letter);
            drive_number_ = (letter == 'c' || letter == 'C') ? 3 : 4;
            return;
        }
    }
}

// A drive that stands for no directory, or whose size cannot be read, is
// told so; nothing is copied.
bool Installation::read_free_space() {
    DiskSpaceReading found = disk_free_space(drive_number_);
    if (found.space) {
        space_ = *found.space;
        return true;
    }
    char upper = upper_case(drive_letter_);
    clear();
    if (!drive_root(drive_letter_)) {
        write_at(1, 1, format_text(_("Drive %c: is not available on this computer."), drive_letter_));
        write_at(3, 1, format_text(_("Set QUORVIK_DRIVE_%c to the directory that drive %c: stands for."), upper, upper));
    } else {
        write_at(1, 1, format_text(_("The free space of drive %c: cannot be read:"), drive_letter_));
        write_at(2, 1, std::strerror(found.error.number));
    }
    pause_at(8);
    return false;
}

Installation::SpaceAnswer Installation::space_screen() {
    for (;;) {
        clear();
        write_at(1, 1, _("The installation program has determined that you have a"));
        write_at(2, 1, format_text(_("%s byte hard drive with %s bytes of space available"),
                                   std::to_string(space_.total_bytes).c_str(), std::to_string(space_.free_bytes).c_str()));
        std::uint64_t needed = space_needed();
        if (space_.free_bytes > needed) {
            write_at(5, 1, _("You DO HAVE enough space to load the program on your drive."));
            write_at(7, 1, _("Do you wish to load Quorvik Plus on your hard drive? (Y/N) "));
            int answer = read_answer(keyboard_);
            if (is_yes(answer)) return SpaceAnswer::LOAD;
            if (is_no(answer)) return SpaceAnswer::DO_NOT_LOAD;
        } else if (space_.free_bytes < needed) {
            write_at(5, 1, _("You DO NOT HAVE enough space to load the program on your drive."));
            pause_at(8);
            return SpaceAnswer::DO_NOT_LOAD;
        } else {
            return SpaceAnswer::LOAD;  // exactly enough: no question
        }
    }
}

Ending Installation::install_into_klv(bool make_it) {
    const DriveCommands& commands = commands_of(drive_letter_);
    clear();
    write_at(1, 1, translated(INSTALLING));
    screen_.set_text_position(3, 1);
    if (make_it) run_command(commands.make_klv);
    run_command(commands.copy_to_klv);
    if (after_copy(host_path(commands.klv)) == Ending::ABORT) return Ending::ABORT;
    run_command(commands.change_to_klv);
    run_command(commands.change_drive);
    return Ending::COMPLETE;
}

// The new path is the user's choice of where to install: it is made and
// entered as a directory, and never becomes part of a command line.
Ending Installation::new_path_screen() {
    write_at(5, 1, format_text(_("Please enter a new path name (%c:\\path)."), drive_letter_));
    screen_.set_text_position(7, 1);
    keyboard_.read_char();  // the line end of the previous answer
    new_path_.clear();
    for (int ch = keyboard_.read_char(); ch != '\n'; ch = keyboard_.read_char()) new_path_ += static_cast<char>(ch);
    clear();
    write_at(1, 1, translated(INSTALLING));
    screen_.set_text_position(3, 1);
    // A path without a drive letter is on the chosen drive; one that names a
    // drive is installed there, the files copied to that drive.
    std::string directory = has_drive(new_path_) ? new_path_ : std::string(1, drive_letter_) + ":" + new_path_;
    if (DiskError failed = make_directory(directory)) {
        report_error(screen_, _("Couldn't create subdirectory"), failed);
        run_command("PAUSE");
        return Ending::ABORT;
    }
    write_at(8, 1, _("Subdirectory created......"));
    write_at(1, 1, translated(INSTALLING));
    screen_.set_text_position(10, 1);
    std::optional<std::string> target = host_path(directory);  // before it becomes the current directory
    change_directory(directory);
    char drive = path_drive(directory);
    installed_at_ = climbs(new_path_) ? drive_directory_text(drive) : new_path_;
    bool named = drive == 'C' || drive == 'D';
    run_command(named ? std::string(commands_of(drive).copy_here) : std::string("COPY *.* ") + drive + ":");
    if (after_copy(target) == Ending::ABORT) return Ending::ABORT;
    run_command(named ? std::string(commands_of(drive).change_drive) : std::string(1, drive) + ":");
    installed_in_new_path_ = true;
    return Ending::COMPLETE;
}

Ending Installation::directory_step() {
    std::string pattern = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(drive_letter_)))) +
                          ":\\klv\\*.*";
    if (!find_first(pattern, DIRECTORY_ATTRIBUTE)) return install_into_klv(true);
    for (;;) {
        clear();
        write_at(1, 1, format_text(_("The \\KLV subdirectory exists on drive %c:"), drive_letter_));
        write_at(3, 1, _("Would you like to install the program in another subdirectory? (Y/N)"));
        int answer = read_answer(keyboard_);
        if (is_no(answer)) return install_into_klv(false);
        if (is_yes(answer)) return new_path_screen();
    }
}

Ending Installation::install_product() {
    if (!welcome_screen()) return Ending::ABORT;
    drive_screen();
    if (!read_free_space()) return Ending::ABORT;
    if (space_screen() == SpaceAnswer::DO_NOT_LOAD) return Ending::ABORT;
    return directory_step();
}

void Installation::completion_screen() {
    set_exit_status(0);
    run_command("QUORVIK.EXE");  // from the installed directory, now the current one
    clear();
    write_at(1, 1, _("Installation Complete............."));
    if (installed_in_new_path_)
        write_at(3, 1, format_text(_("Go to the %s subdirectory, type in ZORUR <ENTER>."), installed_at_.c_str()));
    else
        write_at(3, 1, _("Go to the /KLV subdirectory, type in ZORUR <ENTER>."));
    write_at(5, 1, _("Thank you for using Velquist Software"));
    pause_at(9);
}

// A script or a package manager can tell an installation that did not happen.
void Installation::abort_screen() {
    set_exit_status(ABORT_EXIT_STATUS);
    clear();
    write_at(1, 1, _("The installation program has been aborted."));
    pause_at(5);
}

void Installation::run() {
    if (!screen_.set_video_mode(INSTALLER_VIDEO_MODE)) {
        screen_.write_console(_("This program supports only EGA and VGA video modes.\n"));
        return;
    }
    screen_.set_text_color(INSTALLER_COLOR);  // the graphics colour too: nothing else is drawn
    Ending ending = Ending::ABORT;
    try {
        ending = install_product();
    } catch (const InputEnded& ended) {
        // Input that ends at a question installed nothing; a signal keeps its own status.
        if (!ended.signal) set_exit_status(ABORT_EXIT_STATUS);
        throw;
    }
    if (ending == Ending::COMPLETE)
        completion_screen();
    else
        abort_screen();
    screen_.set_video_mode(-1);
}

void installer(VirtualScreen& screen, Keyboard& keyboard, Voice&) { Installation(screen, keyboard).run(); }

const ProgramUsage INSTALLER_USAGE = {
    "install", "", 0,
    N_("The installer of Quorvik Plus: started in the diskette's directory, it copies the\n"
       "product into \\KLV (or a directory you name) on drive C or D and starts QUORVIK.EXE.\n"
       "C: is the directory in QUORVIK_DRIVE_C (default: your home directory),\n"
       "D: the directory in QUORVIK_DRIVE_D (not available unless set).\n")};

}  // namespace

int main(int argc, char** argv) {
    start_words();
    if (auto status = read_command_line(argc, argv, INSTALLER_USAGE).exit_status) return *status;
    return run_program(installer);
}
