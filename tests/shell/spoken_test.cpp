/*
 * Checks what a voice is given to say, from single strings up to whole programs. Plain calls to
 * spoken_sentence come first, then lessons run in process on scripted keys while the fixture's
 * voice records what it is told to say, describe, offer and stop. That record grows from run to
 * run, so tests that loop over several tutors clear the part they are about to search. The last
 * tests start the tutors headless and compare their output, error text and loaded libraries with
 * speech asked for and not.
 */
#include "shell/spoken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "addition/addition.h"
#include "core/scripted_backend.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/tutor.h"
#include "subtraction/subtraction.h"
#include "support/fake_speech.h"
#include "support/lesson_reader.h"
#include "support/session.h"

using namespace shell;

namespace {

TEST(SpokenSentence, TheTextAsATeacherReadsIt) {
    struct Case {
        const char* shown;
        const char* said;
    };
    for (Case c : {
             // Dashes vanish at either end of the text but become a comma between words, as in the
             // last case, while the minus of -1 stays. Runs of blanks and the newline shrink to
             // one space, a period or comma typed without a space after it gains one, and brackets
             // go together with the blanks inside them, so "( 4 )?" ends as "4?".
             Case{" --- 4  plus  5  equals  9 ---", "4 plus 5 equals 9"},
             Case{"We will do the same as before.Take this", "We will do the same as before. Take this"},
             Case{"Now,just as before", "Now, just as before"},
             Case{"the divisor ( 21 ) by to equal ( 4 )? ", "the divisor 21 by to equal 4?"},
             Case{"in this form, R=20", "in this form, R equals 20"},
             Case{"The answer will be-----", "The answer will be"},
             Case{"How many questions do you want?\nMUST be less than 30.", "How many questions do you want? MUST be less than 30."},
             Case{"0 minus 1 equals -1. ", "0 minus 1 equals -1."},
             Case{"the digit (3) --- like this.", "the digit 3, like this."},
         })
        EXPECT_EQ(spoken_sentence(c.shown), c.said) << c.shown;
}

TEST(SpokenSentence, ATutorsRunTogetherWordsAreSaidApart) {
    // The list belongs to the caller and adds to the general rules: in the same call (3) still
    // loses its brackets. The test above passes no list at all.
    constexpr SpokenWord WORDS[] = {{"fromyour", "from your"}, {"mustadd", "must add"}};
    EXPECT_EQ(spoken_sentence("digit (3) fromyour scratch pad; we mustadd it", WORDS),
              "digit 3 from your scratch pad; we must add it");
}

using LessonReadAloud = WithFakeSpeech;

// A lesson step of each tutor: the sentence the voice is given for the message window.
TEST_F(LessonReadAloud, EachTutorsStepIsSaidAsOneSentence) {
    struct Case {
        const Tutor* tutor;
        int top, bottom;
        const char* sentence;
    };
    for (Case c : {
             // "fromyour" falls at a row end
             Case{&addition::ADDITION_TUTOR, 491, 41,
                  "Now, just as before, take this number and line up the one's digit 3 from your scratch pad "
                  "underneath the 4 of the ten's column, like this."},
             Case{&subtraction::SUBTRACTION_TUTOR, 52, 18,
                  "Put the borrowed 1 next to the top number on the scratch pad and subtract the problem normally."},
             // the row end splits "number|s"
             Case{&multiplication::MULTIPLICATION_TUTOR, 8, 7,
                  "If there is a carry, place it with the rest of the partial product numbers like this."},
             Case{&division::DIVISION_TUTOR, 41, 21,
                  "21 can't go into 20. This number becomes the remainder and is placed next to the answer in "
                  "this form, R equals 20"},
         }) {
        // The voice is shared by all the cases, so without this a sentence left from an earlier
        // tutor could satisfy a later case.
        voice.said.clear();
        run_lesson(*c.tutor, c.top, c.bottom);
        // The match is on one whole entry: a sentence handed over in two pieces, or with a
        // neighbour attached, fails. Where in the lesson it comes is not checked.
        EXPECT_NE(std::find(voice.said.begin(), voice.said.end(), c.sentence), voice.said.end())
            << c.tutor->operation.name << " " << c.top << ", " << c.bottom << ": " << c.sentence;
    }
}

TEST_F(LessonReadAloud, AWordTheRowEndSplitsIsSaidWhole) {
    LessonRun run = run_lesson(multiplication::MULTIPLICATION_TUTOR, 8, 7);
    // Comparing the whole list asks for a screen on which "number|s" is the one split word.
    bool split_on_screen = std::any_of(run.waits.begin(), run.waits.end(), [](const VirtualScreen* s) {
        return words_split_across_rows(*s) == std::vector<std::string>{"number|s"};
    });
    // Without a screen that really splits the word, the loop below would pass and prove nothing.
    ASSERT_TRUE(split_on_screen);
    // "number s" is what joining the two rows with a blank would give.
    for (const std::string& sentence : voice.said) EXPECT_EQ(sentence.find("number s"), std::string::npos) << sentence;
}

TEST_F(LessonReadAloud, EverySentenceIsSaidOnceAndStoppedByTheNextReturn) {
    LessonRun run = run_lesson(addition::ADDITION_TUTOR, 95, 85);
    ASSERT_FALSE(voice.said.empty());
    EXPECT_LT(voice.said.size(), run.waits.size());  // the steps that only mark digits say nothing new
    // Only neighbours are compared, so a sentence may come again later in the lesson once another
    // has been said.
    for (std::size_t i = 1; i < voice.said.size(); ++i) EXPECT_NE(voice.said[i], voice.said[i - 1]);
    // Equal counts mean one stop in mid-sentence for each sentence said, the last included; the
    // next check makes sure none is left running.
    EXPECT_EQ(voice.stops_while_saying, static_cast<int>(voice.said.size()));
    EXPECT_FALSE(voice.saying);
}

// For one who cannot see the colours: at the pauses, the digits a step works
// on and those a borrow marks, named by number and place.
TEST_F(LessonReadAloud, TheHighlightedDigitsAreNamed) {
    struct Case {
        const Tutor* tutor;
        int top, bottom;
        const char* told;
    };
    // Each case runs its lesson afresh and looks for one description among all those of the run.
    // In 503 - 147 the tens place can be named twice in one text, by the 9 now worked with and by
    // the 0 marked for the borrow. In 491 / 65 all three digits of the dividend light up together
    // because 65 goes into neither 4 nor 49.
    for (Case c : {
             Case{&addition::ADDITION_TUTOR, 491, 41, "the ones digit of the bottom number, 1, is highlighted"},
             Case{&addition::ADDITION_TUTOR, 491, 41,
                  "the tens digit of the top number, 9, and the tens digit of the bottom number, 4, are highlighted"},
             // the borrow crosses the 0: the 5 lends, the 0 becomes 9 above the top number
             Case{&subtraction::SUBTRACTION_TUTOR, 503, 147,
                  "the hundreds digit of the top number, 5, and the tens digit of the top number, 0, are marked for "
                  "the borrow"},
             Case{&subtraction::SUBTRACTION_TUTOR, 503, 147,
                  "the tens digit of the top number, 9, is highlighted; the hundreds digit of the top number, 5, and "
                  "the tens digit of the top number, 0, are marked for the borrow"},
             Case{&multiplication::MULTIPLICATION_TUTOR, 47, 36, "the tens digit of the bottom number, 3, is highlighted"},
             Case{&division::DIVISION_TUTOR, 491, 65,
                  "the hundreds digit of the dividend, 4, the tens digit of the dividend, 9, and the ones digit of the "
                  "dividend, 1, are highlighted"},
             Case{&division::DIVISION_TUTOR, 491, 65,
                  "the tens digit of the divisor, 6, and the ones digit of the divisor, 5, are highlighted"},
         }) {
        // Only the descriptions are cleared. What was said piles up over the cases, so the check
        // at the end of the loop holds each description against the sentences of the earlier
        // lessons too.
        voice.described.clear();
        run_lesson(*c.tutor, c.top, c.bottom);
        EXPECT_NE(std::find(voice.described.begin(), voice.described.end(), c.told), voice.described.end())
            << c.tutor->operation.name << " " << c.top << ", " << c.bottom << ": " << c.told;
        // Told, never said.
        for (const std::string& told : voice.described)
            EXPECT_EQ(std::find(voice.said.begin(), voice.said.end(), told), voice.said.end()) << told;
    }
}

// For a child who cannot read yet, the way into a lesson is said too: the
// test number, the skill, the menu's choices in order, the pauses that ask for
// a key or RETURN, and the lesson's end.
TEST_F(LessonReadAloud, TheWayIntoALessonAndOutIsSaid) {
    // In order: test number 1, RETURN at the skill level, G, a count of 1, any key, 9999 to ask
    // for the lesson, a long run of RETURNs to carry it through, then 491 + 41 = 532, RETURN after
    // the verdict, and Q at the menu.
    start_scripted_session("1\n\nG1\nx9999\n" + std::string(200, '\n') + "532\n\nQ");
    run_tutor(addition::ADDITION_TUTOR, [](TutorBody body) {
        // InputEnded is swallowed here so that the checks on what was said still run if the script
        // gives out before the tutor quits.
        try {
            body(scripted_session().screen(), scripted_keyboard(), test_voice());
        } catch (const InputEnded&) {
        }
        return 0;
    });
    const std::vector<std::string> way = {
        "Enter test number from 1 to 32000.",
        "Skill Level set to 3. Press Enter to continue.",
        "Press CAP Lock and select an option. G: Start Addition Program. P: Print a 20 Question Worksheet standard "
        "printer. H: Print a 20 Question Worksheet laser printer. Q: Quit.",
        "How many questions do you want? MUST be an even number less than 30.",
        "ANSWER THE FOLLOWING ADDITION PROBLEMS. Press any key to continue.",
        "491 plus 41",
        "This is the answer.",
        "end of tutor",
        "491 plus 41",
        "Correct. Press RETURN.",
        "Press CAP Lock and select an option. G: Start Addition Program. P: Print a 20 Question Worksheet standard "
        "printer. H: Print a 20 Question Worksheet laser printer. Q: Quit.",
    };
    auto at = voice.said.begin();
    for (const std::string& text : way) {
        // The search goes on from the last match, so other sentences may lie between two of the
        // list. The problem and the menu, each listed twice, must really be said twice, because
        // other texts stand between their two entries.
        at = std::find(at, voice.said.end(), text);
        ASSERT_NE(at, voice.said.end()) << "said, in this order: " << text;
    }
}

// The lesson is offered (the page's "Show me") at each answer 9999 can be,
// right after the problem is said: the sum, the quotient, never the remainder.
TEST_F(LessonReadAloud, TheLessonIsOfferedAtEachAnswerThatCanAskForIt) {
    struct Case {
        const Tutor* tutor;
        const char* answers;  // wrong, then right
        const char* problem;
    };
    // For 41 / 21 the keys are quotient 7 and remainder 0, both wrong, then quotient 1 and
    // remainder 20, since 21 + 20 = 41. The sum takes one number per try, the division two.
    for (Case c : {Case{&addition::ADDITION_TUTOR, "7\n\n532\n\n", "491 plus 41"},
                   Case{&division::DIVISION_TUTOR, "7\n0\n\n1\n20\n\n", "41 divided by 21"}}) {
        voice.said.clear();
        voice.offered_after.clear();
        start_scripted_session(std::string("1\n\nG1\nx") + c.answers + "Q");
        run_tutor(*c.tutor, [](TutorBody body) {
            try {
                body(scripted_session().screen(), scripted_keyboard(), test_voice());
            } catch (const InputEnded&) {
            }
            return 0;
        });
        // Two tries give two offers for either tutor. An offer at the remainder as well would make
        // the division's list longer than two.
        EXPECT_EQ(voice.offered_after, std::vector<std::string>(2, c.problem)) << c.problem;
    }
}

// The lessons on the real programs, headless: speech asked for changes no frame.
TEST(LessonReadAloudProgram, TheFramesAreTheSameWithSpeechAskedForOrNot) {
    const std::string lesson = "1\n\nG1\nx9999\n" + std::string(120, '\n');
    for (const char* tutor : {"addition", "subtraction", "multiplication", "division"}) {
        ProgramRun plain = run_headless(tutor, lesson);
        // SDL has no audio driver called "none", so opening the sound fails; "dummy" opens without
        // any hardware and plays to nobody.
        ProgramRun no_device = run_headless(tutor, lesson, {{"QUORVIK_SPEAK", "1"}, {"SDL_AUDIODRIVER", "none"}});
        ProgramRun silent_device = run_headless(tutor, lesson, {{"QUORVIK_SPEAK", "1"}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(no_device.raw_output, plain.raw_output) << tutor;
        EXPECT_EQ(silent_device.raw_output, plain.raw_output) << tutor;
        // A missing sound device must not end the lesson or change the exit status.
        EXPECT_EQ(no_device.exit_status, 0) << tutor;
        // Said once, that speech is off; nothing when it is on.
        std::string& said = no_device.error_output;
        EXPECT_NE(said.find("Speech is off."), std::string::npos) << tutor << ": " << said;
        // First and last place being the same means the notice stands there once. Both searches
        // would also agree if it were absent, which the check before rules out.
        EXPECT_EQ(said.find("Speech is off."), said.rfind("Speech is off.")) << tutor << ": " << said;
        EXPECT_EQ(silent_device.error_output, "") << tutor;
        EXPECT_EQ(plain.error_output, "") << tutor;
    }
}

TEST(LessonReadAloudProgram, OnlyAProgramAskedToSpeakLoadsTheVoice) {
    auto loaded = [](const ProgramRun& run, const char* library) {
        return run.memory_map.find(library) != std::string::npos;
    };
    ProgramRun plain = run_headless("addition", "", {}, "", SIGTERM);
    ProgramRun speaking = run_headless("addition", "", {{"QUORVIK_SPEAK", "1"}, {"SDL_AUDIODRIVER", "dummy"}}, "", SIGTERM);
    // An empty map would let the two checks for absence below pass without having looked at
    // anything.
    ASSERT_FALSE(plain.memory_map.empty());
    EXPECT_FALSE(loaded(plain, SPEECH_MODULE));
    // This also fails if the program itself is linked to the library instead of reaching it
    // through the speech module.
    EXPECT_FALSE(loaded(plain, "libespeak-ng"));
    // The skip comes after the checks on the plain run, which hold whether or not the module was
    // built; only those on the speaking run need it.
    if (!std::filesystem::exists(std::string(QUORVIK_BIN_DIR) + "/" + SPEECH_MODULE))
        GTEST_SKIP() << "the speech module is not built here (no espeak-ng)";
    EXPECT_TRUE(loaded(speaking, SPEECH_MODULE));
    EXPECT_TRUE(loaded(speaking, "libespeak-ng"));
}

}  // namespace
