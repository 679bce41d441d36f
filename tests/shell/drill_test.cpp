#include "shell/drill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addition/addition.h"
#include "core/keyboard.h"
#include "core/line_editor.h"
#include "core/scripted_backend.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/lists.h"
#include "shell/spoken.h"
#include "subtraction/subtraction.h"
#include "support/fake_speech.h"
#include "support/session.h"

using namespace shell;
using addition::ADDITION_TUTOR;
using subtraction::SUBTRACTION_TUTOR;
using multiplication::MULTIPLICATION_TUTOR;
using division::DIVISION_TUTOR;

namespace {

// The state of the test's last drill, and the lists it posed from.
DrillState drill_state;
ProblemLists drill_lists;

// One drill on a fresh drill state, until the input ends.
ScriptedBackend& drill_until_input_ends(ScriptedBackend& session, const Tutor& tutor) {
    drill_state = DrillState{};
    TutorScreen screen(tutor, session.screen(), scripted_console());
    try {
        run_drill(screen, drill_lists, drill_state);
    } catch (const InputEnded&) {
    }
    return session;
}

// Runs one drill of the tutor on the lists of a test number; ends where the input ends.
ScriptedBackend& drill(const Tutor& tutor, std::int16_t number, const std::string& input) {
    ScriptedBackend& session = start_scripted_session(input);
    session.screen().set_video_mode(14);
    drill_lists = ProblemLists(number, tutor.operation.board);
    return drill_until_input_ends(session, tutor);
}

// Runs one drill whose first problem is top and bottom.
ScriptedBackend& drill_on(const Tutor& tutor, std::int16_t top, std::int16_t bottom, const std::string& input) {
    ScriptedBackend& session = start_scripted_session(input);
    drill_lists = ProblemLists(1, tutor.operation.board);
    OperandLists& operand_lists = drill_lists.operand_lists;
    operand_lists.numbers[0] = operand_lists.dividends[0] = top;
    operand_lists.numbers[1] = operand_lists.divisors[0] = bottom;
    return drill_until_input_ends(session, tutor);
}

// The screens at which the drill waited for a typed line.
std::vector<const VirtualScreen*> line_waits(const ScriptedBackend& session) { return session.line_waits(); }

// Count, then the key for the "pause" before the first problem.
std::string opening(int count) { return std::to_string(count) + "\nx"; }

TEST(ColumnDrill, DrawsTheProblemAsOnPaper) {
    ScriptedBackend& session = drill(ADDITION_TUTOR, 1, opening(1) + "532\n\n");
    const VirtualScreen& s = *line_waits(session)[1];  // waiting for the answer to 491 + 41
    EXPECT_EQ(s.row_text(4, 18, 19), "1.");
    EXPECT_EQ(s.row_text(5, 41, 45), "4 9 1");
    EXPECT_EQ(s.at(6, 29).character, '+');
    EXPECT_EQ(s.row_text(6, 41, 45), "  4 1");
    EXPECT_EQ(s.row_text(7, 28, 47), std::string(20, '-'));
    EXPECT_EQ(s.at(7, 27).character, ' ');
    EXPECT_EQ(s.at(7, 48).character, ' ');
    EXPECT_EQ(s.at(5, 41).color, 2);
    EXPECT_EQ(s.background, 6);
    EXPECT_EQ(s.console_cursor, (ScreenPosition{8, 38}));  // the answer is typed from board (6, 11)
}

TEST(ColumnDrill, TheCountPromptAndIntroductionOfEachTutor) {
    struct Case { const Tutor* tutor; const char* second_line; const char* problems; };
    for (Case c : {Case{&ADDITION_TUTOR, " MUST be an even number less than 30.", "ADDITION PROBLEMS."},
                   Case{&SUBTRACTION_TUTOR, "MUST be an even number less than 30.", "SUBTRACTION PROBLEMS."},
                   Case{&MULTIPLICATION_TUTOR, "MUST be an even number less than 30.", "MULTIPLICATION PROBLEMS."},
                   Case{&DIVISION_TUTOR, "MUST be less than 30.", "DIVISION PROBLEMS."}}) {
        ScriptedBackend& session = drill(*c.tutor, 1, "0\nx");
        const VirtualScreen& prompt = *line_waits(session)[0];
        EXPECT_EQ(prompt.row_text(1, 1, 31), "How many questions do you want?");
        EXPECT_EQ(prompt.row_text(2, 1, static_cast<int>(std::string(c.second_line).size())), c.second_line);
        const VirtualScreen& pause = session.snapshots().back().screen;  // count 0: only the pause
        EXPECT_EQ(pause.row_text(1, 1, 20), "ANSWER THE FOLLOWING");
        EXPECT_EQ(pause.row_text(2, 1, static_cast<int>(std::string(c.problems).size())), c.problems);
        EXPECT_EQ(pause.row_text(6, 1, 31), "Press any key to continue . . .");
        EXPECT_TRUE(session.input_used_up()) << c.tutor->operation.name;
    }
}

TEST(ColumnDrill, RightAndWrongVerdictRows) {
    // 491 + 41: wrong first, then right; the same number both times.
    ScriptedBackend& session = drill(ADDITION_TUTOR, 1, opening(2) + "500\n\n532\n\n");
    auto waits = line_waits(session);
    const VirtualScreen& wrong = *waits[2];
    EXPECT_EQ(wrong.row_text(11, 1, 17), "WRONG---TRY AGAIN");
    EXPECT_EQ(wrong.row_text(19, 1, 12), "Press RETURN");
    const VirtualScreen& again = *waits[3];
    EXPECT_EQ(again.row_text(4, 18, 19), "1.");
    EXPECT_EQ(again.row_text(5, 41, 45), "4 9 1");
    EXPECT_EQ(again.row_text(11, 1, 17), std::string(17, ' '));
    const VirtualScreen& right = *waits[4];
    EXPECT_EQ(right.row_text(11, 1, 7), "CORRECT");
    EXPECT_EQ(right.row_text(12, 1, 12), "Press RETURN");
    const VirtualScreen& next = *waits[5];  // 292 + 153, question 2
    EXPECT_EQ(next.row_text(4, 18, 19), "2.");
    EXPECT_EQ(next.row_text(5, 41, 45), "2 9 2");
}

TEST(ColumnDrill, ResultsFollowEachTutorsArithmetic) {
    struct Case { const Tutor* tutor; int answer; };
    // test number 1, problem 1: 491 and 41
    for (Case c : {Case{&ADDITION_TUTOR, 532}, Case{&SUBTRACTION_TUTOR, 450}, Case{&MULTIPLICATION_TUTOR, 20131}}) {
        ScriptedBackend& session = drill(*c.tutor, 1, opening(1) + std::to_string(c.answer) + "\n\n");
        EXPECT_EQ(line_waits(session).back()->row_text(11, 1, 7), "CORRECT") << c.tutor->operation.name;
        EXPECT_EQ(session.snapshots().back().screen.at(6, 29).character, c.tutor->operation.sign[0]);
    }
}

TEST(ColumnDrill, AProductAbove32767IsAcceptedTypedInFull) {
    ScriptedBackend& session = drill_on(MULTIPLICATION_TUTOR, 999, 999, opening(1) + "998001\n\n");
    EXPECT_EQ(line_waits(session).back()->row_text(11, 1, 7), "CORRECT");
}

TEST(ColumnDrill, ZeroOverZeroIsDrawnAsOneDigitEach) {
    ScriptedBackend& session = drill_on(SUBTRACTION_TUTOR, 0, 0, opening(1) + "0\n\n");
    const VirtualScreen& s = *line_waits(session)[1];
    EXPECT_EQ(s.row_text(5, 41, 45), "    0");
    EXPECT_EQ(s.row_text(6, 41, 45), "    0");
    EXPECT_EQ(drill_state.top_digits_drawn, 1);
    EXPECT_EQ(line_waits(session).back()->row_text(11, 1, 7), "CORRECT");
}

TEST(ColumnDrill, ACountOfZeroOrLessPosesNothing) {
    for (int count : {0, -3}) {
        ScriptedBackend& session = drill(ADDITION_TUTOR, 1, opening(count));
        EXPECT_TRUE(session.input_used_up());
        EXPECT_EQ(line_waits(session).size(), 1u);  // the count only
    }
}

// Two drills in one process, the lists of both made before either runs: each
// poses the first problem of its own test number.
TEST(ColumnDrill, TwoDrillsInOneProcessPoseFromTheirOwnLists) {
    ProblemLists test_one(1, BoardKind::COLUMNS), test_two(2, BoardKind::COLUMNS);
    struct Case {
        const ProblemLists& lists;
        std::int16_t top, bottom;
        const char* top_drawn;
    };
    for (const Case& c : {Case{test_one, 491, 41, "4 9 1"}, Case{test_two, 606, 45, "6 0 6"},
                          Case{test_one, 491, 41, "4 9 1"}}) {
        SCOPED_TRACE(c.top_drawn);
        ScriptedBackend& session = start_scripted_session(opening(1) + "0\n");
        session.screen().set_video_mode(14);
        DrillState state{};
        TutorScreen screen(ADDITION_TUTOR, session.screen(), scripted_console());
        try {
            run_drill(screen, c.lists, state);
        } catch (const InputEnded&) {
        }
        EXPECT_EQ(state.top, c.top);
        EXPECT_EQ(state.bottom, c.bottom);
        ASSERT_GE(line_waits(session).size(), 2u);
        EXPECT_EQ(line_waits(session)[1]->row_text(5, 41, 45), c.top_drawn);
    }
}

TEST(ColumnDrill, ACountAbove50PosesTheFiftyProblemsOfTheLists) {
    ProblemLists lists(1, BoardKind::COLUMNS);
    std::string answers;
    for (int k = 0; k < PROBLEM_COUNT; ++k) {
        Problem p = lists.problem(BoardKind::COLUMNS, k);
        answers += std::to_string(p.top + p.bottom) + "\n\n";
    }
    ScriptedBackend& session = start_scripted_session(opening(60) + answers);
    drill_state = DrillState{};
    TutorScreen screen(ADDITION_TUTOR, session.screen(), scripted_console());
    run_drill(screen, lists, drill_state);  // returns: no read past the input
    EXPECT_TRUE(session.input_used_up());
    EXPECT_EQ(drill_state.question_number, 50);
}

// A stand-in lesson: records what it found and takes two pauses, as a lesson would.
struct LessonProbe {
    int calls = 0;
    int pending_at_entry = -1;
    std::string top_row_at_entry;
    bool pending_flag_at_entry = false;
};
LessonProbe probe;

void probe_lesson(const DrillState& drill, TutorScreen& screen) {
    ++probe.calls;
    probe.pending_at_entry = scripted_keyboard().pending_characters();
    probe.top_row_at_entry = screen.shown().row_text(5, 41, 45);
    probe.pending_flag_at_entry = drill.walkthrough_pending;
    scripted_keyboard().read_char();
    scripted_keyboard().read_char();
}

// The tutor with the stand-in lesson, and a fresh probe.
Tutor probed(const Tutor& real) {
    Tutor tutor = real;
    tutor.walkthrough = probe_lesson;
    probe = LessonProbe{};
    return tutor;
}

// What the drill made of each reply, in order, read off the screens at which
// it waited: R a verdict CORRECT, W WRONG---TRY AGAIN, L a lesson. Each
// verdict waits for its RETURN: nothing typed after the number answers it.
std::string verdicts(const ScriptedBackend& session) {
    std::string found;
    for (const VirtualScreen* screen : session.line_waits()) {
        for (int r = 1; r <= SCREEN_ROWS; ++r) {
            std::string row = screen->row_text(r);
            if (row.rfind("CORRECT", 0) == 0) found += 'R';
            if (row.rfind("WRONG---TRY AGAIN", 0) == 0) found += 'W';
            if (row.find("end of tutor") != std::string::npos) found += 'L';
        }
    }
    return found;
}

struct TypedAnswers {
    const Tutor* tutor;
    std::int16_t top, bottom;
    std::vector<std::string> replies;  // division: quotient and remainder on two lines
    const char* expected;              // one verdict per reply
};

TEST(Drill, TypedAnswersAreJudgedAsTheChildMeansThem) {
    const TypedAnswers cases[] = {
        {&ADDITION_TUTOR, 491, 41, {"532"}, "R"},
        {&ADDITION_TUTOR, 491, 41, {"500", "532"}, "WR"},
        {&ADDITION_TUTOR, 491, 41, {"66068", "532"}, "WR"},  // 532 + 65536
        {&ADDITION_TUTOR, 491, 41, {"  +0532"}, "R"},        // a leading zero is only a zero
        {&SUBTRACTION_TUTOR, 20, 3, {"017"}, "R"},
        {&ADDITION_TUTOR, 20, 11, {"0x1F", "31"}, "WR"},     // not a decimal number
        {&ADDITION_TUTOR, 491, 41, {"0x214", "532"}, "WR"},  // 532 in hexadecimal
        {&ADDITION_TUTOR, 491, 41, {"abc", "532"}, "WR"},
        {&ADDITION_TUTOR, 491, 41, {"9999", "abc", "532"}, "LWR"},  // not the old 9999 again
        {&ADDITION_TUTOR, 491, 41, {"12abc", "532"}, "WR"},
        {&ADDITION_TUTOR, 491, 41, {"532abc"}, "R"},
        {&ADDITION_TUTOR, 491, 41, {"532 7x"}, "R"},
        {&ADDITION_TUTOR, 491, 41, {"99999999999999999999", "532"}, "WR"},
        {&MULTIPLICATION_TUTOR, 303, 33, {"9999"}, "R"},  // the right answer is 9999
        {&MULTIPLICATION_TUTOR, 101, 99, {"9999"}, "R"},
        {&MULTIPLICATION_TUTOR, 949, 563, {"9999", "534287"}, "LR"},  // 534287 wraps to 9999 in 16 bits
        {&MULTIPLICATION_TUTOR, 329, 106, {"100410", "34874"}, "WR"},  // 34874 + 65536
        {&MULTIPLICATION_TUTOR, 999, 999, {"932465", "998001"}, "WR"},  // 998001 - 65536
        {&DIVISION_TUTOR, 41, 21, {"1\n20"}, "R"},
        {&DIVISION_TUTOR, 41, 21, {"01\n020"}, "R"},
        {&DIVISION_TUTOR, 41, 21, {"0\n20", "1\nabc", "1\n20"}, "WWR"},  // not the remainder typed before
        {&DIVISION_TUTOR, 41, 21, {"1 R=20\n7", "1\n20"}, "WR"},        // the remainder is its own line
        {&DIVISION_TUTOR, 41, 21, {"9999", "1\n20"}, "LR"},
        {&DIVISION_TUTOR, 42, 21, {"2\nabc", "2\n0"}, "WR"},  // a remainder that is no number is not 0
    };
    for (const TypedAnswers& c : cases) {
        // A verdict's line end and RETURN; a lesson's line end, its one pause and "end of tutor".
        std::string input = opening(1);
        for (std::size_t i = 0; i < c.replies.size(); ++i) input += c.replies[i] + (c.expected[i] == 'L' ? "\n\n\n" : "\n\n");
        SCOPED_TRACE(std::string(c.tutor->operation.name) + " " + std::to_string(c.top) + ", " + std::to_string(c.bottom) + ": " + input);
        Tutor tutor = probed(*c.tutor);
        ScriptedBackend& session = drill_on(tutor, c.top, c.bottom, input);
        EXPECT_EQ(verdicts(session), c.expected);
        EXPECT_TRUE(session.input_used_up());
    }
}

TEST(ColumnDrill, LessonRequestRedrawsTheProblemCallsTheLessonAndPosesItAgain) {
    Tutor tutor = probed(ADDITION_TUTOR);
    // 9999; the lesson's second pause waits for a RETURN; "end of tutor" waits for one more.
    ScriptedBackend& session = drill(tutor, 1, opening(1) + "9999\n\n\n532\n\n");
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.pending_at_entry, 1);  // the line end of the 9999 reply
    EXPECT_EQ(probe.top_row_at_entry, "4 9 1");
    EXPECT_TRUE(probe.pending_flag_at_entry);
    auto waits = line_waits(session);
    ASSERT_EQ(waits.size(), 6u);
    EXPECT_EQ(waits[1]->row_text(8, 38, 41), "    ");  // 9999 not yet typed
    const VirtualScreen& end = *waits[3];
    bool told_end = false;
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        if (end.row_text(r).find("end of tutor") != std::string::npos) told_end = true;
    EXPECT_TRUE(told_end);
    const VirtualScreen& right = *waits[5];
    EXPECT_EQ(right.row_text(11, 1, 7), "CORRECT");
    EXPECT_EQ(right.row_text(4, 18, 19), "1.");
    EXPECT_EQ(right.row_text(5, 41, 45), "4 9 1");
    EXPECT_FALSE(drill_state.walkthrough_pending);
}

TEST(DivisionDrill, DrawsTheBracketDividendAndDivisor) {
    ScriptedBackend& session = drill(DIVISION_TUTOR, 1, opening(1) + "1\n20\n\n");
    const VirtualScreen& s = *line_waits(session)[1];  // waiting for the quotient of 41 / 21
    EXPECT_EQ(s.row_text(3, 33, 46), std::string(14, '_'));
    EXPECT_EQ(s.row_text(4, 29, 41), "2 1 )     4 1");
    EXPECT_EQ(s.row_text(4, 18, 19), "1.");
    EXPECT_EQ(s.console_cursor, (ScreenPosition{2, 35}));
    const VirtualScreen& remainder = *line_waits(session)[2];
    EXPECT_EQ(remainder.row_text(2, 35, 45), "1        R=");
    EXPECT_EQ(remainder.console_cursor, (ScreenPosition{2, 46}));
    const VirtualScreen& verdict = *line_waits(session)[3];
    EXPECT_EQ(verdict.row_text(18, 1, 7), "CORRECT");
    EXPECT_EQ(verdict.row_text(19, 1, 12), "Press RETURN");
}

TEST(DivisionDrill, QuotientAndRemainderMustBothBeRight) {
    // 41 / 21 answered 1 R 0: wrong, posed again as question 1; then 1 R 20.
    ScriptedBackend& session = drill(DIVISION_TUTOR, 1, opening(1) + "1\n0\n\n1\n20\n\n");
    auto waits = line_waits(session);
    EXPECT_EQ(waits[3]->row_text(18, 1, 17), "WRONG---TRY AGAIN");
    EXPECT_EQ(waits[3]->row_text(20, 1, 12), "Press RETURN");
    EXPECT_EQ(waits[4]->row_text(4, 18, 19), "1.");
    EXPECT_EQ(waits[4]->row_text(2, 35, 50), std::string(16, ' '));  // CLS cleared the old reply
    EXPECT_EQ(waits.back()->row_text(18, 1, 7), "CORRECT");
}

TEST(DivisionDrill, LessonRequestAsTheQuotientSkipsTheRemainderQuestion) {
    Tutor tutor = probed(DIVISION_TUTOR);
    ScriptedBackend& session = drill(tutor, 1, opening(1) + "9999\n\n\n1\n20\n\n");
    EXPECT_EQ(probe.calls, 1);
    auto waits = line_waits(session);
    ASSERT_GE(waits.size(), 6u);
    EXPECT_EQ(waits[2]->row_text(2, 43, 45), "   ");  // in the lesson: no remainder was asked for
    EXPECT_EQ(waits[5]->row_text(2, 43, 45), " R=");  // the quotient answered: now it is
    EXPECT_EQ(line_waits(session).back()->row_text(18, 1, 7), "CORRECT");
    EXPECT_EQ(drill_state.question_number, 1);
}

// The programs as a script sees them: frames on standard output.
TEST(HeadlessProgram, FramesAreExactAndTheProgramEndsWithTheInput) {
    ProgramRun run = run_headless("addition", "1\n\nG2\nx532\n");
    ASSERT_GE(run.frames.size(), 5u);
    EXPECT_EQ(run.exit_status, 0);
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        EXPECT_EQ(run.frames[i].number, static_cast<int>(i + 1));
        for (int r = 1; r <= 25; ++r) {
            EXPECT_EQ(run.frames[i].row_text(r).size(), 80u);
            for (int c = 1; c <= 80; ++c)
                EXPECT_EQ(run.frames[i].at(r, c) == ' ', run.frames[i].color_at(r, c) == '.');
        }
    }
    EXPECT_EQ(run.frames[0].reason, "line");
    EXPECT_EQ(run.frames[0].trimmed(1), "Enter test number from 1 to 32000");
    EXPECT_EQ(run.frames[1].trimmed(1), "Skill Level set to 3");
    EXPECT_EQ(run.frames[1].trimmed(3), "Press Enter to continue");
    EXPECT_EQ(run.frames[2].reason, "key");
    EXPECT_EQ(run.frames[2].trimmed(3), "Press CAP Lock and select an option");
    EXPECT_EQ(run.frames[2].trimmed(6), "       (G) - Start Addition Program");
    EXPECT_EQ(run.frames[2].trimmed(9), "       (Q) - Quit");
    // The input ends while the verdict waits for RETURN: the last frame says so.
    EXPECT_EQ(run.last().reason, "end");
    EXPECT_EQ(run.last().trimmed(11), "CORRECT");
    EXPECT_EQ(run.last().color_at(5, 41), '2');
}

TEST(HeadlessProgram, MenuIgnoresLowerCaseAndQuitsOnQ) {
    ProgramRun run = run_headless("multiplication", "1\n\ngphxQ");
    EXPECT_EQ(run.exit_status, 0);
    int menus = 0;
    for (const Frame& f : run.frames)
        if (f.reason == "key" && f.contains("(G) - Start Multipication Program")) ++menus;
    EXPECT_EQ(menus, 5);
    EXPECT_EQ(run.last().reason, "end");
}

TEST(HeadlessProgram, AfterADrillTheMenuStartsTwoRowsLower) {
    ProgramRun run = run_headless("subtraction", "1\n\nG1\nx450\n\nQ");
    const Frame& menu_again = run.frames[run.frames.size() - 2];
    EXPECT_EQ(menu_again.reason, "key");
    // The drill left the board window current: its top-left cell is row 3.
    EXPECT_EQ(menu_again.trimmed(5), "Press CAP Lock and select an option");
}

// ---- read aloud ----

using DrillReadAloud = WithFakeSpeech;

TEST_F(DrillReadAloud, SaysTheCountPromptTheProblemAndEachVerdict) {
    drill_on(ADDITION_TUTOR, 400, 175, opening(1) + "574\n\n575\n\n");
    EXPECT_EQ(voice.said, (std::vector<std::string>{"How many questions do you want? MUST be an even number less than 30.",
                                                    "ANSWER THE FOLLOWING ADDITION PROBLEMS. Press any key to continue.",
                                                    "400 plus 175", "Wrong, try again. Press RETURN.", "400 plus 175",
                                                    "Correct. Press RETURN."}));
    // Each stopped by the reply or RETURN that followed it.
    EXPECT_EQ(voice.stops_while_saying, 6);
}

TEST_F(DrillReadAloud, TheProblemOfEachTutorAsItIsSaid) {
    struct Case {
        const Tutor* tutor;
        std::int16_t top, bottom;
        const char* said;
    };
    for (Case c : {Case{&ADDITION_TUTOR, 400, 175, "400 plus 175"}, Case{&SUBTRACTION_TUTOR, 400, 175, "400 minus 175"},
                   Case{&MULTIPLICATION_TUTOR, 47, 6, "47 times 6"}, Case{&DIVISION_TUTOR, 400, 25, "400 divided by 25"}}) {
        EXPECT_EQ(problem_sentence(*c.tutor, c.top, c.bottom), c.said);
    }
}

TEST_F(DrillReadAloud, AKeyOrALineDuringSpeechStopsIt) {
    start_scripted_session("Gx\n");
    test_voice().speak("400 plus 175");
    scripted_keyboard().read_key();
    EXPECT_EQ(voice.stops_while_saying, 1);
    test_voice().speak("Correct");
    scripted_keyboard().read_char();
    EXPECT_EQ(voice.stops_while_saying, 2);
    test_voice().speak("Wrong, try again");
    scripted_keyboard().read_char();  // the line end still pending: nothing new was typed, the voice goes on
    EXPECT_TRUE(voice.saying);
}

TEST_F(DrillReadAloud, TheFirstKeyOfATypedAnswerStopsIt) {
    ScriptedBackend& session = start_scripted_session("");
    test_voice().speak("400 plus 175");
    const std::string keys = "575\n";
    std::size_t typed = 0;
    bool saying_after_first_key = true;
    session.edit_typed_line([&] {
        if (typed == 1) saying_after_first_key = voice.saying;
        return typed < keys.size() ? static_cast<unsigned char>(keys[typed++]) : NO_MORE_INPUT;
    });
    EXPECT_FALSE(saying_after_first_key);
}

}  // namespace
