// The coach through the real tutors, headless: the sentence under the verdict
// of a wrong answer that an error explains, the lesson's step where the
// pupil's answer parts from the right one, the extra problems that show the
// error, and nothing of it when the coach is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "core/keyboard.h"
#include "core/scripted_backend.h"
#include "diagnosis/catalogue.h"
#include "diagnosis/practice.h"
#include "shell/coach.h"
#include "shell/drill.h"
#include "shell/lists.h"
#include "shell/windows.h"
#include "skills/skills.h"
#include "subtraction/subtraction.h"
#include "support/fake_speech.h"
#include "support/session.h"
#include "support/temporary_directory.h"

namespace {

using diagnosis::ErrorId;
using diagnosis::Operation;

constexpr char BORROW_COLOR = '4';  // BORROW_TEXT_COLOR, as the frames write colours
const std::string RETURNS(600, '\n');

// One pupil of one error on test number 1, whose problems are (column
// tutors) 491 and 41, 292 and 153, 778 and 288; (division) 41 ÷ 21, 491 ÷ 65.
struct Pupil {
    const char* tutor;
    ErrorId error;
    // A problem answered by the error, then rightly; the next by the error,
    // then 9999 and the lesson.
    std::string answers;
    std::string right_after_lesson;
    std::vector<std::string> said_after_first;  // facts of the sentence under the first verdict
    std::string marked_step;                    // the lesson's line at the marked step
    char written, right;                        // the pupil's digit there, and the right one
    int lesson_number;                          // the question number of the problem of the lesson
};

const Pupil PUPILS[] = {
    {"addition", ErrorId::ADD_NO_CARRY, "432\n\n532\n\n345\n\n9999\n", "445\n\n",
     {"In the tens column", "9 and 4 make 13", "carry the 1"}, "You wrote 3 here. The right digit is 4.", '3', '4', 2},
    {"subtraction", ErrorId::SUB_SMALLER_FROM_LARGER, "450\n\n141\n\n139\n\n510\n\n9999\n", "490\n\n",
     {"In the ones column you took 2 from 3. When the top digit is smaller, we borrow from the next column."},
     "You wrote 1 here. The right digit is 9.", '1', '9', 3},
    {"multiplication", ErrorId::MUL_NO_SHIFT, "2455\n\n20131\n\n2628\n\n9999\n", "44676\n\n",
     {"The row for the 4 of 41", "one place to the left"}, "You wrote 8 here. The right digit is 6.", '8', '6', 2},
    {"division", ErrorId::DIV_REMAINDER_IGNORED, "1\n0\n\n1\n20\n\n7\n0\n\n9999\n", "7\n36\n\n",
     {"41 divided by 21 leaves 20 over"}, "You wrote R=0. The remainder is 36.", '0', '6', 2},
};

std::string screen_text(const Frame& frame) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += frame.trimmed(row) + " ";
    std::string joined;  // blanks run together, as a sentence broken over lines reads
    for (char c : text)
        if (c != ' ' || (!joined.empty() && joined.back() != ' ')) joined += c;
    return joined;
}

ProgramRun run_with_coach(const Pupil& pupil, const std::string& more, const char* coach = "1") {
    std::string input = "1\n\nG4\n\n" + pupil.answers + RETURNS + pupil.right_after_lesson + more;
    return run_headless(QUORVIK_BIN_DIR + std::string("/") + pupil.tutor, input, {{"QUORVIK_COACH", coach}});
}

// The problem on the board of a frame: the column board's top and bottom rows,
// or the division board's dividend and divisor.
diagnosis::Problem problem_on(const Frame& frame, Operation operation) {
    auto number = [&](int row, int first, int last) {
        std::string digits;
        for (int column = first; column <= last; ++column)
            if (frame.at(row, column) >= '0' && frame.at(row, column) <= '9') digits += frame.at(row, column);
        return digits.empty() ? -1 : std::stoi(digits);
    };
    if (operation == Operation::DIVISION) return {operation, number(4, 37, 41), number(4, 29, 31)};
    return {operation, number(5, 41, 45), number(6, 41, 45)};
}

// The number beside the problem, screen row 4 from column 18.
int question_number(const Frame& frame) { return std::atoi(frame.row_text(4).c_str() + 17); }

TEST(Coach, TheSentenceUnderTheVerdictTheMarkedStepAndTheExtraProblems) {
    for (const Pupil& pupil : PUPILS) {
        SCOPED_TRACE(pupil.tutor);
        Operation operation = *diagnosis::find_operation(pupil.tutor);
        ProgramRun run = run_with_coach(pupil, "");
        // The sentence below the first WRONG, before "Press RETURN".
        auto wrong = std::find_if(run.frames.begin(), run.frames.end(),
                                  [](const Frame& f) { return f.contains("WRONG---TRY AGAIN"); });
        ASSERT_NE(wrong, run.frames.end());
        std::string shown = screen_text(*wrong);
        std::string below = shown.substr(shown.find("WRONG---TRY AGAIN"));
        below = below.substr(0, below.find("Press RETURN"));
        for (const std::string& fact : pupil.said_after_first) EXPECT_NE(below.find(fact), std::string::npos) << below;

        // The lesson's step: the pupil's digit in the borrow colour beside the right one.
        auto marked = std::find_if(run.frames.begin(), run.frames.end(),
                                   [&](const Frame& f) { return screen_text(f).find(pupil.marked_step) != std::string::npos; });
        ASSERT_NE(marked, run.frames.end()) << "no step marked";
        bool beside = false;
        for (int row = 2; row <= 25; ++row)
            for (int column = 2; column <= 80; ++column)
                if (marked->at(row, column) == pupil.written && marked->color_at(row, column) == BORROW_COLOR)
                    beside = beside || marked->at(row - 1, column) == pupil.right ||
                             marked->at(row, column - 1) == pupil.right || marked->at(row, column - 2) == pupil.right;
        EXPECT_TRUE(beside) << "the pupil's " << pupil.written << " is not beside the right " << pupil.right;
        // Gone at the next step: the rest of the lesson as it is.
        const Frame& after = *(marked + 1);
        bool still = false;
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) still = still || after.color_at(row, column) == BORROW_COLOR;
        EXPECT_FALSE(still && operation != Operation::SUBTRACTION);

        // After the right answer: problems that show the error, under the same number.
        ASSERT_FALSE(run.frames.empty());
        const Frame& extra = run.last();
        EXPECT_EQ(question_number(extra), pupil.lesson_number);
        diagnosis::Problem shown_problem = problem_on(extra, operation);
        EXPECT_TRUE(diagnosis::shows(pupil.error, shown_problem)) << shown_problem.top << ", " << shown_problem.bottom;
        shell::BoardKind board = operation == Operation::DIVISION ? shell::BoardKind::DIVISION : shell::BoardKind::COLUMNS;
        shell::ProblemLists lists(1, board);
        for (int k = 0; k < shell::PROBLEM_COUNT; ++k) {
            shell::Problem listed = lists.problem(board, k);
            EXPECT_FALSE(listed.top == shown_problem.top && listed.bottom == shown_problem.bottom) << "problem " << k + 1;
        }

        // Both extra problems answered rightly: the list goes on with its next problem and number.
        auto answer_of = [&](const diagnosis::Problem& p) {
            diagnosis::Answer a = diagnosis::right_answer(p);
            return std::to_string(a.value) + "\n" + (operation == Operation::DIVISION ? std::to_string(a.remainder) + "\n" : "") + "\n";
        };
        ProgramRun second = run_with_coach(pupil, answer_of(shown_problem));
        diagnosis::Problem next_extra = problem_on(second.last(), operation);
        EXPECT_TRUE(diagnosis::shows(pupil.error, next_extra));
        EXPECT_FALSE(next_extra == shown_problem);
        ProgramRun third = run_with_coach(pupil, answer_of(shown_problem) + answer_of(next_extra));
        shell::Problem next_of_list = lists.problem(board, pupil.lesson_number);
        EXPECT_EQ(question_number(third.last()), pupil.lesson_number + 1);
        EXPECT_EQ(problem_on(third.last(), operation), (diagnosis::Problem{operation, next_of_list.top, next_of_list.bottom}));
    }
}

// Every frame whose words speak of the pupil's digit shows that digit, in
// the borrow colour, on the board; once it is gone, so are the words.
TEST(Coach, ThePupilsDigitStaysWhileItsSentenceSpeaksOfIt) {
    for (const Pupil& pupil : PUPILS) {
        SCOPED_TRACE(pupil.tutor);
        ProgramRun run = run_with_coach(pupil, "");
        int speaking = 0;
        for (const Frame& frame : run.frames) {
            if (screen_text(frame).find(pupil.marked_step) == std::string::npos) continue;
            ++speaking;
            bool shown = false;
            for (int row = 1; row <= 25; ++row)
                for (int column = 1; column <= 80; ++column)
                    shown = shown || (frame.at(row, column) == pupil.written && frame.color_at(row, column) == BORROW_COLOR);
            EXPECT_TRUE(shown) << "the words speak of a " << pupil.written << " the board does not show";
        }
        EXPECT_GT(speaking, 0) << "no step marked";
    }
}

// An error marked a second time in one drill: two more problems that show
// it, neither of them one the pupil has had already.
TEST(Coach, AnErrorMarkedTwiceInOneDrillGetsTwoOtherExtraProblems) {
    for (const Pupil& pupil : PUPILS) {
        SCOPED_TRACE(pupil.tutor);
        Operation operation = *diagnosis::find_operation(pupil.tutor);
        auto typed = [&](const diagnosis::Answer& a) {
            return std::to_string(a.value) + "\n" + (operation == Operation::DIVISION ? std::to_string(a.remainder) + "\n" : "") + "\n";
        };
        std::string program = QUORVIK_BIN_DIR + std::string("/") + pupil.tutor;
        std::string input = "1\n\nG20\n\n" + pupil.answers + RETURNS + pupil.right_after_lesson;
        // The first two extra problems, answered right.
        std::vector<diagnosis::Problem> first;
        for (int k = 0; k < 2; ++k) {
            first.push_back(problem_on(run_headless(program, input, {{"QUORVIK_COACH", "1"}}).last(), operation));
            input += typed(diagnosis::right_answer(first.back()));
        }
        // On through the list to the next problem that shows the error: by the error, then the lesson.
        shell::BoardKind board = operation == Operation::DIVISION ? shell::BoardKind::DIVISION : shell::BoardKind::COLUMNS;
        shell::ProblemLists lists(1, board);
        int question = pupil.lesson_number;
        for (; question < shell::PROBLEM_COUNT; ++question) {
            shell::Problem listed = lists.problem(board, question);
            diagnosis::Problem p{operation, listed.top, listed.bottom};
            if (!diagnosis::shows(pupil.error, p)) {
                input += typed(diagnosis::right_answer(p));
                continue;
            }
            input += typed(diagnosis::erring_answer(pupil.error, p)) + "9999\n" + RETURNS + typed(diagnosis::right_answer(p));
            break;
        }
        ASSERT_LT(question, shell::PROBLEM_COUNT) << "no later problem shows the error";
        std::vector<diagnosis::Problem> second;
        for (int k = 0; k < 2; ++k) {
            ProgramRun run = run_headless(program, input, {{"QUORVIK_COACH", "1"}});
            ASSERT_EQ(question_number(run.last()), question + 1);
            second.push_back(problem_on(run.last(), operation));
            input += typed(diagnosis::right_answer(second.back()));
        }
        for (const diagnosis::Problem& p : second) {
            EXPECT_TRUE(diagnosis::shows(pupil.error, p)) << p.top << ", " << p.bottom;
            EXPECT_EQ(std::count(first.begin(), first.end(), p), 0) << p.top << ", " << p.bottom << " again";
        }
        EXPECT_FALSE(second[0] == second[1]);
    }
}

// Whether a problem is within the sizes of a level's problems.
// A problem a level poses: within its sizes, and at level 1 a one-digit fact
// (one digit each, or a difference or a quotient of one digit).
bool within_level(const diagnosis::Problem& p, int level) {
    auto o = skills::level_operands(*skills::operation_named(diagnosis::operation_name(p.operation)), level);
    bool sized = p.top >= o.smallest_top && p.top <= o.largest_top && p.bottom >= o.smallest_bottom &&
                 p.bottom <= o.largest_bottom;
    if (!sized || level != 1) return sized;
    switch (p.operation) {
        case Operation::SUBTRACTION: return p.bottom <= 9 && p.top - p.bottom <= 9;
        case Operation::DIVISION: return p.bottom >= 1 && p.bottom <= 9 && p.top / p.bottom <= 9;
        default: return p.top <= 9 && p.bottom <= 9;
    }
}

// Whether any problem of the level shows the error, every one of them tried.
bool level_shows(ErrorId error, int level) {
    Operation operation = diagnosis::entry(error).operation;
    auto o = skills::level_operands(*skills::operation_named(diagnosis::operation_name(operation)), level);
    for (int top = o.smallest_top; top <= o.largest_top; ++top)
        for (int bottom = o.smallest_bottom; bottom <= std::min(top, o.largest_bottom); ++bottom)
            if (within_level({operation, top, bottom}, level) && diagnosis::shows(error, {operation, top, bottom}))
                return true;
    return false;
}

// The extra problems keep to the pupil's level; an error that cannot show
// there gets none rather than harder ones.
TEST(Coach, TheExtraProblemsKeepToThePupilsLevel) {
    for (const diagnosis::ErrorEntry& e : diagnosis::catalogue()) {
        for (int level : {1, 2}) {
            SCOPED_TRACE(std::string(e.name) + " at level " + std::to_string(level));
            auto made = shell::problems_for_error(e.id, std::nullopt, level, 2, 7, {});
            if (!level_shows(e.id, level)) {
                EXPECT_TRUE(made.empty());
                continue;
            }
            ASSERT_FALSE(made.empty());
            if (made.size() == 2) {
                EXPECT_FALSE(made[0] == made[1]);
            }
            for (const diagnosis::Problem& p : made) {
                EXPECT_TRUE(diagnosis::shows(e.id, p)) << p.top << ", " << p.bottom;
                EXPECT_TRUE(within_level(p, level)) << p.top << ", " << p.bottom << " not of level " << level;
                EXPECT_GE(p.top, p.bottom);
            }
            EXPECT_EQ(shell::problems_for_error(e.id, std::nullopt, level, 2, 7, {}), made);
        }
    }
    // Borrowing across a zero needs a hundreds digit: none at level 1.
    EXPECT_TRUE(shell::problems_for_error(ErrorId::SUB_BORROW_ACROSS_ZERO, std::nullopt, 1, 2, 7, {}).empty());
    // At level 1 only the facts from 10 up borrow: with all but one of them
    // done, the one left is the only extra problem.
    std::vector<diagnosis::Problem> level_one;
    for (int top = 10; top <= 18; ++top)
        for (int bottom = top - 9; bottom <= 9; ++bottom)
            if (diagnosis::shows(ErrorId::SUB_SMALLER_FROM_LARGER, {Operation::SUBTRACTION, top, bottom}))
                level_one.push_back({Operation::SUBTRACTION, top, bottom});
    ASSERT_GT(level_one.size(), 1u);
    diagnosis::Problem left = level_one.back();
    level_one.pop_back();
    auto made = shell::problems_for_error(ErrorId::SUB_SMALLER_FROM_LARGER, std::nullopt, 1, 2, 3, level_one);
    EXPECT_EQ(made, std::vector<diagnosis::Problem>{left});
}

// A level-1 pupil of the subtraction tutor who takes the smaller digit from
// the larger gets one-digit facts as its extra problems, not three-digit ones.
TEST(Coach, ALevelOnePupilsExtraProblemsAreFacts) {
    const ErrorId error = ErrorId::SUB_SMALLER_FROM_LARGER;
    auto problems = skills::level_problems(skills::Operation::SUBTRACTION, 1, 1, shell::PROBLEM_COUNT);
    auto typed = [](const diagnosis::Answer& a) { return std::to_string(a.value) + "\n\n"; };
    std::string answers;
    diagnosis::Problem marked{};
    int shown = 0, question = 0;
    for (const skills::Problem& listed : problems) {
        diagnosis::Problem p{Operation::SUBTRACTION, listed.top, listed.bottom};
        ++question;
        if (!diagnosis::shows(error, p)) {
            answers += typed(diagnosis::right_answer(p));
            continue;
        }
        answers += typed(diagnosis::erring_answer(error, p));
        if (++shown == 2) {
            answers += "9999\n" + RETURNS + typed(diagnosis::right_answer(p));
            marked = p;
            break;
        }
        answers += typed(diagnosis::right_answer(p));
    }
    ASSERT_EQ(shown, 2) << "fewer than two problems of the first 50 show the error";
    std::string program = QUORVIK_BIN_DIR + std::string("/subtraction");
    std::map<std::string, std::string> level_one = {{"QUORVIK_COACH", "1"}, {"QUORVIK_LEVEL", "1"}};
    std::string start = "1\n\nG" + std::to_string(question + 1) + "\n\n" + answers;
    ProgramRun run = run_headless(program, start, level_one);
    ASSERT_FALSE(run.frames.empty());
    diagnosis::Problem first = problem_on(run.last(), Operation::SUBTRACTION);
    EXPECT_EQ(question_number(run.last()), question);
    EXPECT_FALSE(first == marked);
    EXPECT_TRUE(diagnosis::shows(error, first)) << first.top << " - " << first.bottom;
    EXPECT_TRUE(within_level(first, 1)) << first.top << " - " << first.bottom;
    ProgramRun second = run_headless(program, start + typed(diagnosis::right_answer(first)), level_one);
    diagnosis::Problem next = problem_on(second.last(), Operation::SUBTRACTION);
    EXPECT_EQ(question_number(second.last()), question);
    EXPECT_FALSE(next == first);
    EXPECT_TRUE(diagnosis::shows(error, next));
    EXPECT_TRUE(within_level(next, 1)) << next.top << " - " << next.bottom;
}

// Two extra problems at most after each marked lesson, six at most in a
// drill, however many lessons the error marks.
TEST(Coach, AtMostSixExtraProblemsInADrill) {
    const ErrorId error = ErrorId::SUB_SMALLER_FROM_LARGER;
    shell::ProblemLists lists(1, shell::BoardKind::COLUMNS);
    shell::Coach coach;
    auto problems = diagnosis::problems_showing(error, 12, 5);
    ASSERT_EQ(problems.size(), 12u);
    for (int drill = 0; drill < 2; ++drill) {
        coach.drill_started({&subtraction::SUBTRACTION_TUTOR, 1, &lists, 20});
        std::vector<std::size_t> extras;
        std::int16_t question = 0;
        for (const diagnosis::Problem& p : problems) {
            shell::PosedProblem posed{static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom), ++question,
                                      false};
            int wrong = diagnosis::erring_answer(error, p).value, right = diagnosis::right_answer(p).value;
            coach.answer_given({posed, wrong, std::nullopt, std::to_string(wrong), "", false, 1, 1.0});
            if (!coach.lesson_mark(posed)) continue;
            coach.answer_given({posed, right, std::nullopt, std::to_string(right), "", true, 2, 1.0});
            extras.push_back(coach.extra_problems(posed).size());
        }
        SCOPED_TRACE("drill " + std::to_string(drill + 1));
        ASSERT_GE(extras.size(), 4u);
        for (std::size_t n : extras) EXPECT_LE(n, 2u);
        EXPECT_EQ(std::accumulate(extras.begin(), extras.end(), std::size_t{0}), 6u);
    }
}

TEST(Coach, OffEveryFrameAsBefore) {
    const Pupil& pupil = PUPILS[1];
    std::string input = "1\n\nG4\n\n" + pupil.answers + RETURNS + pupil.right_after_lesson;
    std::string program = QUORVIK_BIN_DIR + std::string("/subtraction");
    ProgramRun plain = run_headless(program, input);
    ProgramRun off = run_headless(program, input, {{"QUORVIK_COACH", "0"}});
    ProgramRun on = run_headless(program, input, {{"QUORVIK_COACH", "1"}});
    EXPECT_EQ(off.raw_output, plain.raw_output);
    EXPECT_NE(on.raw_output, plain.raw_output);
    EXPECT_EQ(plain.raw_output.find("you took"), std::string::npos);
}

// On with the pupil's records, without being asked for.
TEST(Coach, OnWithThePupilsRecords) {
    TemporaryDirectory folder;
    std::string division = QUORVIK_BIN_DIR + std::string("/division");
    std::string input = "1\n\nG1\n\n1\n0\n\n1\n20\n\nQ";
    ProgramRun with_records = run_headless(
        division, input, {{"QUORVIK_PUPIL", "Ana"}, {"QUORVIK_RECORDS", (folder / "records.sqlite").string()},
                    {"QUORVIK_PATH", "0"}},
        folder.string());
    auto said = [](const ProgramRun& run) {
        return std::any_of(run.frames.begin(), run.frames.end(),
                           [](const Frame& f) { return screen_text(f).find("leaves 20 over") != std::string::npos; });
    };
    EXPECT_TRUE(said(with_records));
    EXPECT_FALSE(said(run_headless(division, input, {}, folder.string())));
}

// With records, the pupil's answers of an earlier run count: the second
// answer by the error names it though it is the first of this run.
TEST(Coach, AnErrorSeenInAnEarlierRunIsNamedSooner) {
    TemporaryDirectory folder;
    std::map<std::string, std::string> ana = {{"QUORVIK_PUPIL", "Ana"},
                                              {"QUORVIK_RECORDS", (folder / "records.sqlite").string()},
                                              {"QUORVIK_PATH", "0"}};
    std::string subtraction = QUORVIK_BIN_DIR + std::string("/subtraction");
    auto marked = [](const ProgramRun& run) {
        return std::any_of(run.frames.begin(), run.frames.end(),
                           [](const Frame& f) { return screen_text(f).find("You wrote") != std::string::npos; });
    };
    // 778 - 288 answered 510, the smaller digit taken from the larger, then the lesson.
    std::string third_by_the_error = "1\n\nG3\n\n450\n\n139\n\n510\n\n9999\n" + RETURNS;
    EXPECT_FALSE(marked(run_headless(subtraction, third_by_the_error, ana, folder.string())));
    TemporaryDirectory other;
    std::map<std::string, std::string> ben = {{"QUORVIK_PUPIL", "Ben"},
                                              {"QUORVIK_RECORDS", (other / "records.sqlite").string()},
                                              {"QUORVIK_PATH", "0"}};
    // Ben took 2 from 3 in an earlier run (292 - 153 answered 141).
    run_headless(subtraction, "1\n\nG2\n\n450\n\n141\n\n139\n\nQ", ben, other.string());
    EXPECT_TRUE(marked(run_headless(subtraction, third_by_the_error, ben, other.string())));
}

// A lesson asked for before any answer: what the named error would write.
TEST(Coach, ALessonBeforeAnyAnswerMarksWhatTheErrorWouldWrite) {
    // Carries dropped on 491 + 41 and 292 + 153; 778 + 288 by that rule is 956, not 1066.
    std::string input = "1\n\nG3\n\n432\n\n532\n\n345\n\n445\n\n9999\n" + RETURNS;
    ProgramRun run = run_headless(QUORVIK_BIN_DIR + std::string("/addition"), input, {{"QUORVIK_COACH", "1"}});
    bool marked = std::any_of(run.frames.begin(), run.frames.end(), [](const Frame& f) {
        return screen_text(f).find("The digit here is 6, not 5.") != std::string::npos;
    });
    EXPECT_TRUE(marked);
}

// The idea behind the step follows an error's sentence once a run: the
// second answer its way hears the sentence alone.
TEST(Coach, TheIdeaBehindTheStepIsExplainedOnceARun) {
    ProgramRun run = run_with_coach(PUPILS[1], "");
    std::vector<std::string> below;
    for (const Frame& frame : run.frames) {
        std::string shown = screen_text(frame);
        std::size_t wrong = shown.find("WRONG---TRY AGAIN");
        if (wrong == std::string::npos || shown.find("Press RETURN", wrong) == std::string::npos) continue;
        std::string lines = shown.substr(wrong, shown.find("Press RETURN", wrong) - wrong);
        if (below.empty() || below.back() != lines) below.push_back(lines);
    }
    ASSERT_EQ(below.size(), 2u);
    EXPECT_NE(below[0].find("The 9 in the tens is 9 tens. We change one ten into ten ones: 8 tens and 12 ones."),
              std::string::npos) << below[0];
    EXPECT_NE(below[1].find("When the top digit is smaller"), std::string::npos) << below[1];
    EXPECT_EQ(below[1].find("We change one"), std::string::npos) << below[1];
}

// Read aloud, the sentence is said after the verdict like the verdict.
using CoachReadAloud = WithFakeSpeech;

TEST_F(CoachReadAloud, TheSentenceIsSaidAfterTheVerdict) {
    ScriptedBackend& session = start_scripted_session("2\nx450\n\n141\n");
    session.screen().set_video_mode(14);
    shell::ProblemLists lists(1, shell::BoardKind::COLUMNS);
    shell::DrillState state{};
    shell::TutorScreen screen(subtraction::SUBTRACTION_TUTOR, session.screen(), scripted_console());
    shell::Coach coach;
    try {
        shell::run_drill(screen, lists, state, &coach);
    } catch (const InputEnded&) {
    }
    ASSERT_FALSE(voice.said.empty());
    EXPECT_EQ(voice.said.back(),
              "Wrong, try again. In the ones column you took 2 from 3. When the top digit is smaller, we borrow from "
              "the next column. The 9 in the tens is 9 tens. We change one ten into ten ones: 8 tens and 12 ones. "
              "Press RETURN.");
}

// Lines under the verdict, as a follower gives them: a sentence cut before a number.
struct CutSentence : shell::DrillEvents {
    std::vector<std::string> answer_given(const shell::GivenAnswer&) override {
        return {"In the tens column the column before made only", "8, so there was nothing to carry.", "Records are off."};
    }
};

TEST_F(CoachReadAloud, ASentenceRunOnToALineThatStartsWithADigitIsSaidAsOne) {
    ScriptedBackend& session = start_scripted_session("2\nx450\n\n141\n");
    session.screen().set_video_mode(14);
    shell::ProblemLists lists(1, shell::BoardKind::COLUMNS);
    shell::DrillState state{};
    shell::TutorScreen screen(subtraction::SUBTRACTION_TUTOR, session.screen(), scripted_console());
    CutSentence follower;
    try {
        shell::run_drill(screen, lists, state, &follower);
    } catch (const InputEnded&) {
    }
    ASSERT_FALSE(voice.said.empty());
    EXPECT_NE(voice.said.back().find("made only 8, so there was nothing to carry. Records are off."), std::string::npos)
        << voice.said.back();
}

TEST(Coach, SentencesRunIntoLinesOfTheScreen) {
    const std::string sentence = "In the ones column you took 2 from 3. When the top digit is smaller, we borrow from the next column.";
    // 78 characters: the width below the verdict; 73: the message window's.
    const std::string below_verdict = "In the tens column 9 and 4 make 13, so we write 3 and carry 1 to the hundreds.";
    const std::string in_window = "In the ones column you took 2 from 3. When the top is smaller, we borrow.";
    struct Case {
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {sentence, 40, {"In the ones column you took 2 from 3.", "When the top digit is smaller, we borrow", "from the next column."}},
        // A line exactly as wide as its window stays one line; a character more breaks it.
        {below_verdict, 78, {below_verdict}},
        {below_verdict, 77, {"In the tens column 9 and 4 make 13, so we write 3 and carry 1 to the", "hundreds."}},
        {in_window, 73, {in_window}},
        {in_window, 72, {"In the ones column you took 2 from 3. When the top is smaller, we", "borrow."}},
        // Blanks run together; a word longer than the width stands on its own line.
        {"9  and  4", 7, {"9 and 4"}},
        {"carrying 1000000000", 5, {"carrying", "1000000000"}},
        {"", 78, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::lines_of(c.text, c.width), c.lines) << c.width << ": " << c.text;
}

}  // namespace
