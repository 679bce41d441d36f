// Test helpers: a lesson run in process on a fresh state, and the real
// programs run headless with their frames read back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scripted_backend.h"
#include "dos/printer.h"
#include "shell/console.h"
#include "shell/drill.h"
#include "shell/tutor.h"
#include "shell/windows.h"
#include "speech/speech.h"

// A fresh scripted backend with a fresh screen and keyboard, the session under
// way from now on; returns the backend.
ScriptedBackend& start_scripted_session(std::string input);
// The scripted session under way, for what is handed no screen (a
// follower's hook, a program's body).
ScriptedBackend& scripted_session();
// The voice and the printer of the test program, kept from session to session
// as a program keeps them: the voice stops whenever a key arrives.
Voice& test_voice();
Printer& test_printer();
// The session's keyboard beside the test's voice and printer.
shell::Console scripted_console();
// The session's keyboard, for a test that reads as a program would.
Keyboard& scripted_keyboard();

// One headless frame, rows and columns from 1.
struct Frame {
    int number = 0;
    std::string reason;
    int key_row = 0, key_column = 0;  // a key for a cell of the board (step mode); 0 for none
    std::vector<std::string> characters;  // 25 rows of 80
    std::vector<std::string> colors;      // 25 rows of 80

    char at(int row, int column) const { return characters[row - 1][column - 1]; }
    char color_at(int row, int column) const { return colors[row - 1][column - 1]; }
    std::string row_text(int row) const { return characters[row - 1]; }
    // Row text with trailing blanks removed.
    std::string trimmed(int row) const;
    bool contains(const std::string& text) const;
};

struct ProgramRun {
    std::vector<Frame> frames;
    std::string raw_output;
    std::string error_output;
    int exit_status = -1;
    std::string memory_map;  // /proc/PID/maps as it waited, in a run given a signal
    // Frames whose reason is "line" or "key", the reads that waited.
    const Frame& last() const { return frames.back(); }
};

// Runs build/bin/NAME (or the program at a path) with the arguments and the
// input on its standard input (not a terminal).
// With a signal, the input stays open and the program gets the signal once
// it has shown its first frame, waiting for input.
ProgramRun run_headless(const std::string& program, const std::string& input,
                        const std::map<std::string, std::string>& environment = {},
                        const std::string& directory = "", int signal_when_waiting = 0,
                        const std::vector<std::string>& arguments = {});

std::vector<Frame> parse_frames(const std::string& output);

// Runs the tutor's lesson on top and bottom as the drill would after a 9999
// reply: a fresh screen, the problem drawn, the reply's line end pending.
// Every later pause is answered by a RETURN of `returns`.
struct LessonRun {
    ScriptedBackend* backend;
    // The screen at each pause that waited for RETURN, in order.
    std::vector<const VirtualScreen*> waits;
    const VirtualScreen& final_screen() const;
    int pauses;  // every pause, the one that took the 9999 line end included
};
// lesson: run instead of the tutor's own, to keep its working record.
using Lesson = std::function<void(const shell::DrillState&, shell::TutorScreen&)>;
LessonRun run_lesson(const shell::Tutor& tutor, int top, int bottom, int returns = 400, const Lesson& lesson = {});

// One drill of the tutor on the lists of test number 1, followed by `events`
// (none by default), in process; it ends where the input ends.
ScriptedBackend& run_drill_session(const shell::Tutor& tutor, const std::string& input,
                                   shell::DrillEvents* events = nullptr);

// A problem drawn as the drill draws it on a fresh screen, with a fresh drill
// state, and RETURNs for the pauses: one step of a lesson runs on it alone.
struct FreshProblem {
    ScriptedBackend* backend;
    shell::TutorScreen screen;
    shell::DrillState drill;
};
std::unique_ptr<FreshProblem> draw_fresh_problem(const shell::Tutor& tutor, int top, int bottom, int returns = 100);

// The tutor whose window geometry window_text and window_cell read: the one
// set here, or of the last lesson run or problem drawn.
void set_windows_tutor(const shell::Tutor& tutor);
// The text of one row of a window (rows from 1), in that tutor's geometry.
std::string window_text(const VirtualScreen& screen, shell::Window window, int row);
// The cell at (row, column) of a window, in that tutor's geometry.
const Cell& window_cell(const VirtualScreen& screen, shell::Window window, int row, int column);
