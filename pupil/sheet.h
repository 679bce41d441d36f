// The twenty problems of a paper worksheet and what the sheet is: the test
// number's own, a level's, a skill's, or made to show a systematic error at a
// level. The PDF worksheet draws them, and quorvik-report enter takes the
// answers written on it back to the same problems.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnosis/catalogue.h"
#include "pupil/history.h"
#include "pupil/lists.h"
#include "skills/skills.h"

namespace pupil {

inline constexpr int SHEET_PROBLEMS = 20;

struct SheetKind {
    int level = 0;  // 1, 2 or 3 asked for; 0 for none: the test number's own lists
    int generator = skills::LEVEL_GENERATOR;  // of the levels' problems
    const skills::Skill* skill = nullptr;     // the problems of one skill, at its level
    std::optional<diagnosis::ErrorId> error;  // 14 of the 20 made to show it

    // The level its problems are at: the skill's, the one asked for, else 3.
    int problems_level() const;
};

// The sheet's problems, in the order it prints them: division dividend and
// divisor, the others the larger number on top. Made to show an error at a
// level where it shows on fewer, the sheet's own problems fill the rest.
std::vector<Problem> sheet_problems(const operations::Operation& operation, TestNumber number, const SheetKind& kind);

// At most `count` problems that show the error, none of `avoid`, each one the
// level could pose (at level 1 a fact): fewer, or none, where the level has too
// few that show it, never a harder one. `tied`: an error that agrees with it on all the
// pupil did; the first problem tells them apart, when the level has one that does.
std::vector<diagnosis::Problem> problems_for_error(diagnosis::ErrorId error, std::optional<diagnosis::ErrorId> tied,
                                                   int level, int count, std::uint32_t seed,
                                                   std::vector<diagnosis::Problem> avoid);

// Whether the error can show on a problem the level poses.
bool shows_at_level(diagnosis::ErrorId error, int level);

// The sheet for a pupil at the tutor, from its answers there: at the level and
// the place on the path the tutor would pose, of the error its answers name
// when one is named and can show there, else of the skill it is learning (the
// test number's own problems when it has mastered the whole path). `note`
// says when a named error cannot show at the pupil's level.
SheetKind sheet_for_pupil(skills::Operation operation, const std::vector<PastAnswer>& answers, skills::Seconds now,
                          std::string& note);

// What the sheet is, as quorvik-worksheet and quorvik-report enter are told
// it: "--level 1 --generator 2", "--skill subtraction.borrowing --generator 2",
// "--for-error ID"; none for the test number's own sheet.
std::vector<std::string> sheet_arguments(const SheetKind& kind);

// The sheet asked for on a command line (quorvik-worksheet's, enter's), each
// option as given; empty when it was not.
struct SheetAsked {
    std::string level, generator, skill, error;
    bool for_pupil = false;  // the pupil's own level, skill and error
};

// The sheet of the tutor asked for; none, with `error` the one line saying
// what does not go (a skill or an error of another tutor, a skill at
// another level, an error that cannot show at the level).
std::optional<SheetKind> asked_sheet(const operations::Operation& tutor, const SheetAsked& asked, std::string& error);

}  // namespace pupil
