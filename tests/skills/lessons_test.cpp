// Every skill's problems, one- and two-digit ones included, worked by the
// tutor's lesson to its end, with the answer on the board and the sentences
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "skills/skills.h"
#include "subtraction/subtraction.h"
#include "support/lesson_reader.h"
#include "support/session.h"

using namespace skills;

namespace {

const shell::Tutor& tutor_of(Operation operation) {
    switch (operation) {
        case Operation::ADDITION: return addition::ADDITION_TUTOR;
        case Operation::SUBTRACTION: return subtraction::SUBTRACTION_TUTOR;
        case Operation::MULTIPLICATION: return multiplication::MULTIPLICATION_TUTOR;
        case Operation::DIVISION: return division::DIVISION_TUTOR;
    }
    return addition::ADDITION_TUTOR;
}

// The answer's digits as the board's answer row holds them; division the
// quotient, then the remainder after " R=".
std::string answer_of(Operation operation, Problem p) {
    switch (operation) {
        case Operation::ADDITION: return std::to_string(p.top + p.bottom);
        case Operation::SUBTRACTION: return std::to_string(p.top - p.bottom);
        case Operation::MULTIPLICATION: return std::to_string(p.top * p.bottom);
        case Operation::DIVISION: return std::to_string(p.top / p.bottom) + std::to_string(p.top % p.bottom);
    }
    return "";
}

// The digits of each board row, blanks left out.
std::vector<std::string> board_digits(const VirtualScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 13; ++row) {
        std::string digits;
        for (char c : window_text(screen, shell::BOARD_WINDOW, row))
            if (c >= '0' && c <= '9') digits += c;
        rows.push_back(digits);
    }
    return rows;
}

// The lessons' own run-together words, and breaks their one-digit layout has always had.
const std::vector<std::string> KNOWN_BREAKS = {"must|add", "from|your", "subtract|the", "the|scratch", "number|s",
                                               "--|-"};
constexpr int RETURNS = 400;
constexpr int SAMPLE = 40;

void expect_worked(Operation operation, const std::vector<Problem>& problems, const std::string& what) {
    for (Problem p : problems) {
        std::string problem = what + ": " + std::to_string(p.top) + ", " + std::to_string(p.bottom);
        LessonRun run = run_lesson(tutor_of(operation), p.top, p.bottom, RETURNS);
        ASSERT_LT(run.pauses, RETURNS) << problem;
        auto rows = board_digits(run.final_screen());
        EXPECT_NE(std::find(rows.begin(), rows.end(), answer_of(operation, p)), rows.end()) << problem;
        for (const VirtualScreen* screen : every_screen(run))
            ASSERT_EQ(words_split_across_rows(*screen, KNOWN_BREAKS), std::vector<std::string>{})
                << problem << " in\n" << message(*screen);
    }
}

TEST(SkillLessons, EverySkillsProblemsAreWorkedToTheirAnswer) {
    for (const Skill& skill : all_skills()) expect_worked(skill.operation, skill_problems(skill, 1, SAMPLE), skill.id);
}

TEST(SkillLessons, TheProblemsOfLevelsOneAndTwoAreWorkedToTheirAnswer) {
    for (Operation operation :
         {Operation::ADDITION, Operation::SUBTRACTION, Operation::MULTIPLICATION, Operation::DIVISION})
        for (int level : {1, 2})
            expect_worked(operation, level_problems(operation, level, 1, SAMPLE), "level " + std::to_string(level));
}

}  // namespace
