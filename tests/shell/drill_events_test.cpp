// The drill's follower, through the real drill: what it is told, when, and
// what it may add; a drill without one, or with the do-nothing hooks, shows
// every frame as before.
#include "shell/drill_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addition/addition.h"
#include "division/division.h"
#include "core/keyboard.h"
#include "core/line_editor.h"
#include "core/scripted_backend.h"
#include "shell/drill.h"
#include "shell/lists.h"
#include "subtraction/subtraction.h"
#include "support/fake_speech.h"
#include "support/session.h"

using namespace shell;
using addition::ADDITION_TUTOR;
using division::DIVISION_TUTOR;
using subtraction::SUBTRACTION_TUTOR;

namespace {

// Rows are counted from 1 in row_text, so the loop runs 1 to SCREEN_ROWS inclusive. Each row is
// searched on its own, so a text that wraps onto the next row is not found.
bool screen_shows(const VirtualScreen& screen, const std::string& text) {
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        if (screen.row_text(r).find(text) != std::string::npos) return true;
    return false;
}

// Keeps everything it is told; adds the lines, extra problems and score it is given.
struct Recorder : DrillEvents {
    std::vector<std::string> order;
    std::vector<DrillStart> starts;
    std::vector<PosedProblem> posed;
    std::vector<GivenAnswer> answers;
    std::vector<PosedProblem> lessons_asked;
    std::vector<GivenLesson> lessons;
    std::vector<PosedProblem> extras_asked_after;
    std::vector<DrillEnd> ends;
    // Once set it stays set, so a single early verdict among several answers is enough to show in
    // a test.
    bool verdict_shown_at_answer = false;

    std::vector<std::string> lines;   // shown below every verdict
    std::vector<Problem> extras;      // after question 1
    // While this is empty the end hook draws nothing and takes no key, which leaves the frames and
    // the scripted input as they would be without a follower.
    std::string score;                // written at the drill's end, then a key

    void drill_started(const DrillStart& start) override {
        order.push_back("start");
        starts.push_back(start);
    }
    void problem_posed(const PosedProblem& problem) override {
        order.push_back("posed");
        posed.push_back(problem);
    }
    std::vector<std::string> answer_given(const GivenAnswer& answer) override {
        order.push_back(answer.right ? "right" : "wrong");
        answers.push_back(answer);
        // Looks at the shared scripted session's screen at the moment of the call, because
        // afterwards the verdict is drawn and the order could no longer be seen. The words
        // searched for cover both verdicts and the prompt under them.
        const VirtualScreen& now = scripted_session().screen();
        if (screen_shows(now, "CORRECT") || screen_shows(now, "WRONG") || screen_shows(now, "Press RETURN"))
            verdict_shown_at_answer = true;
        return lines;
    }
    void lesson_asked(const PosedProblem& problem) override {
        order.push_back("asked");
        lessons_asked.push_back(problem);
    }
    void lesson_given(const GivenLesson& lesson) override {
        order.push_back("lesson");
        lessons.push_back(lesson);
    }
    std::vector<Problem> extra_problems(const PosedProblem& after) override {
        extras_asked_after.push_back(after);
        // Later questions get an empty list, so a drill of two problems poses the extras once,
        // between question 1 and question 2.
        return after.question_number == 1 ? extras : std::vector<Problem>{};
    }
    void drill_ended(const DrillEnd& end) override {
        order.push_back("end");
        ends.push_back(end);
        // The end is recorded before this return, so ends is filled whether or not there is a
        // score to show.
        if (score.empty()) return;
        end.screen->clear_screen(CLEAR_WHOLE_SCREEN);
        end.screen->write_console("%s", score.c_str());
        // Waits for one key so that the score makes a frame of its own. A test that sets score
        // must therefore have one more key at the end of its input.
        scripted_keyboard().read_key();
    }
};

// Events may be null, which runs the drill with no follower. The input holds the count of
// problems, the x that comes before the first answer, then each answer followed by an empty line
// for Press RETURN.
ScriptedBackend& drill(const Tutor& tutor, const std::string& input, DrillEvents* events) {
    return run_drill_session(tutor, input, events);
}

// Stricter than comparing text: colours, both cursors, the window and the current text colour must
// agree too, so a hook that merely moved a cursor would be noticed. The cells are indexed from 0,
// unlike the rows of row_text.
bool same_screen(const VirtualScreen& a, const VirtualScreen& b) {
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c)
            if (a.cells[r][c].character != b.cells[r][c].character || a.cells[r][c].color != b.cells[r][c].color)
                return false;
    return a.background == b.background && a.console_cursor == b.console_cursor &&
           a.text_position == b.text_position && a.window == b.window && a.text_color == b.text_color;
}

// Returns the frames by value, so one run's frames can be kept while the next run is made.
std::vector<Snapshot> frames_of(const Tutor& tutor, const std::string& input, DrillEvents* events) {
    return drill(tutor, input, events).snapshots();
}

// Test number 1: 491 + 41 first, 292 + 153 second; division 41 / 21 first.
TEST(DrillEvents, WithoutAFollowerOrWithTheDefaultHooksEveryFrameIsAsBefore) {
    struct Case { const Tutor* tutor; std::string input; };
    // Between them the cases take in a wrong answer and a retry, an answer that is no number, a
    // lesson asked for with 9999, and a division with its remainder: 41 / 21 is 1 with 20 left, so
    // 1 and 0 is wrong and 1 and 20 is right.
    const Case cases[] = {
        {&ADDITION_TUTOR, "2\nx500\n\n532\n\n445\n\n"},
        {&ADDITION_TUTOR, "1\nx9999\n" + std::string(200, '\n') + "532\n\n"},  // the real lesson
        {&SUBTRACTION_TUTOR, "1\nxabc\n\n450\n\n"},
        {&DIVISION_TUTOR, "1\nx1\n0\n\n9999\n" + std::string(200, '\n') + "1\n20\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tutor->operation.name) + ": " + c.input.substr(0, 12));
        std::vector<Snapshot> none = frames_of(*c.tutor, c.input, nullptr);
        DrillEvents defaults;
        Recorder recorder;  // told everything, adds nothing
        // The casts give both elements the same type, which a braced list in a range loop needs.
        for (DrillEvents* events : {static_cast<DrillEvents*>(&defaults), static_cast<DrillEvents*>(&recorder)}) {
            std::vector<Snapshot> followed = frames_of(*c.tutor, c.input, events);
            // Must stop the test on a mismatch, since the loop below indexes both lists by the
            // size of one.
            ASSERT_EQ(followed.size(), none.size());
            for (std::size_t i = 0; i < none.size(); ++i) {
                EXPECT_EQ(followed[i].reason, none[i].reason) << "frame " << i;
                EXPECT_TRUE(same_screen(followed[i].screen, none[i].screen)) << "frame " << i;
            }
        }
        // Shows that the follower really was called; otherwise equal frames would prove nothing.
        EXPECT_FALSE(recorder.answers.empty());
    }
}

TEST(DrillEvents, TellsTheStartEachProblemPosedAndEachAnswerAsTyped) {
    Recorder r;
    drill(ADDITION_TUTOR, "2\nx500\n\n  abc \n\n+0532\n\n445\n\n", &r);
    ASSERT_EQ(r.starts.size(), 1u);
    EXPECT_EQ(r.starts[0].tutor, &ADDITION_TUTOR);
    EXPECT_EQ(r.starts[0].test_number, 1);
    EXPECT_EQ(r.starts[0].count_asked, 2);
    // A wrong answer poses the same problem again, so two questions give four posed entries: 491 +
    // 41 three times, for 500, abc and +0532, then 292 + 153 once.
    EXPECT_EQ(r.order, (std::vector<std::string>{"start", "posed", "wrong", "posed", "wrong", "posed", "right", "posed",
                                                 "right", "end"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.posed[i].top, 491);
        EXPECT_EQ(r.posed[i].bottom, 41);
        EXPECT_EQ(r.posed[i].question_number, 1);
        EXPECT_FALSE(r.posed[i].extra);
    }
    EXPECT_EQ(r.posed[3].top, 292);
    EXPECT_EQ(r.posed[3].question_number, 2);

    // The typed text loses its leading blanks but keeps a trailing one, a sign and a leading zero,
    // while the number is read from it: +0532 gives 532, and abc gives no number yet still counts
    // as attempt 2. Attempts start again at 1 with the next problem.
    struct Expected { std::optional<std::int32_t> answer; const char* typed; bool right; int attempt; int top; };
    const Expected expected[] = {
        {500, "500", false, 1, 491}, {std::nullopt, "abc ", false, 2, 491}, {532, "+0532", true, 3, 491},
        {445, "445", true, 1, 292}};
    ASSERT_EQ(r.answers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.answers[i].answer, expected[i].answer);
        EXPECT_EQ(r.answers[i].answer_typed, expected[i].typed);
        EXPECT_EQ(r.answers[i].right, expected[i].right);
        EXPECT_EQ(r.answers[i].attempt, expected[i].attempt);
        EXPECT_EQ(r.answers[i].problem.top, expected[i].top);
        EXPECT_EQ(r.answers[i].remainder_answer, std::nullopt);  // no remainder on the column board
        // The time depends on the machine running the test, so only wide bounds are checked.
        EXPECT_GE(r.answers[i].seconds, 0.0);
        EXPECT_LT(r.answers[i].seconds, 60.0);
    }
    ASSERT_EQ(r.ends.size(), 1u);
    EXPECT_EQ(r.ends[0].count_asked, 2);
    // Counts problems, not posings: 2 here although problem_posed was called four times. Only 445
    // was right at the first attempt, and 500 and abc are the two wrong answers.
    EXPECT_EQ(r.ends[0].problems_posed, 2);
    EXPECT_EQ(r.ends[0].right_first_time, 1);
    EXPECT_EQ(r.ends[0].wrong_answers, 2);
    EXPECT_EQ(r.ends[0].lessons_given, 0);
}

TEST(DrillEvents, ADivisionAnswerCarriesTheRemainderAsTyped) {
    Recorder r;
    // Each attempt takes two lines, the quotient and then the remainder, and is told as one
    // answer. The first has the right quotient, 1, but is wrong because O2 cannot be read as the
    // remainder 20.
    drill(DIVISION_TUTOR, "1\nx1\nO2\n\n01\n20\n\n", &r);
    ASSERT_EQ(r.answers.size(), 2u);
    EXPECT_EQ(r.answers[0].answer, 1);
    EXPECT_EQ(r.answers[0].remainder_answer, std::nullopt);  // a letter O is no number
    EXPECT_EQ(r.answers[0].remainder_typed, "O2");
    EXPECT_FALSE(r.answers[0].right);
    EXPECT_EQ(r.answers[1].answer_typed, "01");
    EXPECT_EQ(r.answers[1].remainder_answer, 20);
    EXPECT_EQ(r.answers[1].remainder_typed, "20");
    EXPECT_TRUE(r.answers[1].right);
    EXPECT_EQ(r.answers[1].attempt, 2);
}

TEST(DrillEvents, TheAnswerIsToldBeforeTheVerdictAndItsLinesShowBelowIt) {
    struct Case {
        const Tutor* tutor;
        std::string input;
        int verdict_row;
        const char* verdict;
        int press_return_row;
    };
    // Each input stops right after the answer, without the RETURN that would go on, so the last
    // frame is the verdict with everything under it. The two added lines take the rows just below
    // the verdict; in the last two cases the prompt then stands two rows under them, 13 + 2 = 15
    // and 20 + 2 = 22.
    const Case cases[] = {
        {&ADDITION_TUTOR, "1\nx500\n", 11, "WRONG---TRY AGAIN", 19},  // the blank rows give way
        {&ADDITION_TUTOR, "1\nx532\n", 11, "CORRECT", 15},
        {&DIVISION_TUTOR, "1\nx1\n0\n", 18, "WRONG---TRY AGAIN", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Recorder r;
        r.lines = {"You added the carry twice.", "Type 9999 and I will show you how."};
        ScriptedBackend& session = drill(*c.tutor, c.input, &r);
        EXPECT_FALSE(r.verdict_shown_at_answer);
        const VirtualScreen& verdict = session.snapshots().back().screen;  // waiting for RETURN
        // The columns are counted from 1 and the last is included, so the length of the verdict is
        // also its last column: 17 for WRONG---TRY AGAIN.
        EXPECT_EQ(verdict.row_text(c.verdict_row, 1, static_cast<int>(std::string(c.verdict).size())), c.verdict);
        EXPECT_EQ(verdict.row_text(c.verdict_row + 1, 1, 26), "You added the carry twice.");
        EXPECT_EQ(verdict.row_text(c.verdict_row + 2, 1, 34), "Type 9999 and I will show you how.");
        EXPECT_EQ(verdict.row_text(c.press_return_row, 1, 12), "Press RETURN");
    }
}

using DrillEventsReadAloud = WithFakeSpeech;

TEST_F(DrillEventsReadAloud, TheLinesBelowTheVerdictAreSaidAfterIt) {
    Recorder r;
    r.lines = {"Type 9999 and I will show you how."};
    drill(ADDITION_TUTOR, "1\nx500\n", &r);
    ASSERT_FALSE(voice.said.empty());
    // Verdict, added line and prompt are one utterance, in the order they stand on the screen.
    EXPECT_EQ(voice.said.back(), "Wrong, try again. Type 9999 and I will show you how. Press RETURN.");
}

TEST(DrillEvents, ALessonIsToldAsAskedAndHowFarItWasFollowed) {
    // Runs the same lesson outside the drill to learn its number of pauses, so that the test need
    // not fix a number that changes with the lesson's wording.
    LessonRun whole = run_lesson(ADDITION_TUTOR, 491, 41);
    Recorder r;
    drill(ADDITION_TUTOR, "1\nx9999\n" + std::string(200, '\n') + "532\n\n", &r);
    // After the lesson the same problem is posed again. RETURNs left over from the 200 are not
    // told as answers: the next one told is 532.
    EXPECT_EQ(r.order, (std::vector<std::string>{"start", "posed", "asked", "lesson", "posed", "right", "end"}));
    ASSERT_EQ(r.lessons.size(), 1u);
    EXPECT_EQ(r.lessons_asked[0].top, 491);
    EXPECT_EQ(r.lessons[0].problem.top, 491);
    EXPECT_TRUE(r.lessons[0].finished);
    EXPECT_EQ(r.lessons[0].pauses_followed, whole.pauses);
    EXPECT_EQ(r.answers[0].attempt, 1);  // asking for the lesson is no answer
    EXPECT_EQ(r.ends[0].lessons_given, 1);
    EXPECT_EQ(r.ends[0].right_first_time, 0);  // the lesson came before the first answer

    // The input ends three RETURNs into the lesson: the line end of 9999 and three pauses.
    Recorder left;
    drill(ADDITION_TUTOR, "1\nx9999\n\n\n\n", &left);
    ASSERT_EQ(left.lessons.size(), 1u);
    // A lesson cut short by the end of the input is still told, marked unfinished, but the drill's
    // end is not.
    EXPECT_FALSE(left.lessons[0].finished);
    EXPECT_EQ(left.lessons[0].pauses_followed, 4);
    EXPECT_TRUE(left.ends.empty());
}

TEST(DrillEvents, ExtraProblemsArePosedAfterTheirProblemUnderItsNumber) {
    Recorder r;
    r.extras = {{20, 3}, {7, 5}};
    // In order: 450 is right for 491 - 41, 16 is wrong and 17 right for 20 - 3, 2 is right for 7 -
    // 5, and 139 is right for 292 - 153.
    ScriptedBackend& session = drill(SUBTRACTION_TUTOR, "2\nx450\n\n16\n\n17\n\n2\n\n139\n\n", &r);
    ASSERT_EQ(r.posed.size(), 5u);
    // The three arrays are read side by side, one entry for each posing; 20 stands twice because
    // 16 was wrong.
    const int tops[] = {491, 20, 20, 7, 292};
    const bool extra[] = {false, true, true, true, false};
    const int numbers[] = {1, 1, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.posed[i].top, tops[i]) << i;
        EXPECT_EQ(r.posed[i].extra, extra[i]) << i;
        EXPECT_EQ(r.posed[i].question_number, numbers[i]) << i;
    }
    EXPECT_EQ(r.answers[2].attempt, 2);  // 16 wrong, then 17
    // Asked after each problem of the lists, never after an extra one.
    ASSERT_EQ(r.extras_asked_after.size(), 2u);
    EXPECT_EQ(r.extras_asked_after[1].question_number, 2);
    // The extra problem on the board, under question 1.
    auto waits = session.line_waits();
    const VirtualScreen& extra_board = *waits[3];
    EXPECT_EQ(extra_board.row_text(4, 18, 19), "1.");
    // Digits stand in every other column and end at column 45, so the 0 of 20 is directly above
    // the 3.
    EXPECT_EQ(extra_board.row_text(5, 41, 45), "  2 0");
    EXPECT_EQ(extra_board.row_text(6, 41, 45), "    3");
    EXPECT_EQ(extra_board.row_text(11, 1, 17), std::string(17, ' '));  // the verdict before was cleared
    // Extra problems stay out of the first two counts, even 7 - 5, which was right at once. A
    // wrong answer to one does count: the 1 is the 16 typed for 20 - 3.
    EXPECT_EQ(r.ends[0].problems_posed, 2);
    EXPECT_EQ(r.ends[0].right_first_time, 2);
    EXPECT_EQ(r.ends[0].wrong_answers, 1);
    EXPECT_TRUE(session.input_used_up());
}

TEST(DrillEvents, TheDrillsEndMayShowAScreenBeforeTheMenu) {
    Recorder r;
    r.score = "1 OF 1 RIGHT";
    ScriptedBackend& session = drill(ADDITION_TUTOR, "1\nx532\n\nk", &r);
    ASSERT_EQ(r.ends.size(), 1u);
    const Snapshot& last = session.snapshots().back();
    // The closing k is taken by the follower's own read_key, so the last frame is a wait for a key
    // with the score on it.
    EXPECT_EQ(last.reason, FrameReason::KEY);
    EXPECT_TRUE(screen_shows(last.screen, "1 OF 1 RIGHT"));
    EXPECT_TRUE(session.input_used_up());
}

// The followers as one: each hears every hook in turn; the lines under a
// verdict and the extra problems are the first's, then the next's; what one
// is not there to follow is left out.
TEST(DrillEvents, FollowersAsOneEachHearEveryHookAndAddTheirsInTurn) {
    Recorder first, second;
    first.lines = {"You added the carry twice."};
    second.lines = {"Type 9999 and I will show you how."};
    first.extras = {{20, 3}};
    second.extras = {{7, 5}};
    Followers followers{&first, nullptr, &second};
    ScriptedBackend& session = drill(SUBTRACTION_TUTOR, "1\nx450\n\n17\n\n2\n\n", &followers);
    EXPECT_EQ(first.order, (std::vector<std::string>{"start", "posed", "right", "posed", "right", "posed", "right", "end"}));
    EXPECT_EQ(second.order, first.order);
    ASSERT_EQ(first.posed.size(), 3u);
    EXPECT_EQ(first.posed[1].top, 20);  // the first's extra problem, then the second's
    EXPECT_EQ(first.posed[2].top, 7);
    // Neither recorder has a score, so nothing is drawn at the end and the last frame still shows
    // the verdict on 7 - 5, with the first follower's line above the second's.
    const VirtualScreen& verdict = session.snapshots().back().screen;
    EXPECT_EQ(verdict.row_text(12, 1, 26), "You added the carry twice.");
    EXPECT_EQ(verdict.row_text(13, 1, 34), "Type 9999 and I will show you how.");
}

}  // namespace
