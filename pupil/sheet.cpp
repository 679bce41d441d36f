#include "pupil/sheet.h"

#include <algorithm>
#include <charconv>

#include "diagnosis/diagnose.h"
#include "diagnosis/practice.h"
#include "core/text.h"
#include "core/words.h"
#include "skills/path.h"

namespace pupil {

namespace {

// Every third problem of a sheet for an error is the sheet's own.
constexpr int OWN_EVERY = 3;
constexpr int MADE_TO_SHOW = SHEET_PROBLEMS - SHEET_PROBLEMS / OWN_EVERY;

diagnosis::Operands operands_of(diagnosis::Operation operation, int level) {
    skills::LevelOperands o = skills::level_operands(operation, level);
    return {o.smallest_top, o.largest_top, o.smallest_bottom, o.largest_bottom};
}

// Of the problems `made` gives within the level's operands, those the level
// could pose, at most `count`; at level 1 all are made first and the facts
// kept, so the seed picks among the facts alone.
template <typename Made>
std::vector<diagnosis::Problem> of_level(diagnosis::Operation operation, int level, int count, Made made) {
    diagnosis::Operands o = operands_of(operation, level);
    int all = (o.largest_top - o.smallest_top + 1) * (o.largest_bottom - o.smallest_bottom + 1);
    std::vector<diagnosis::Problem> kept;
    for (const diagnosis::Problem& p : made(level == skills::LOWEST_LEVEL ? all : count, o))
        if (static_cast<int>(kept.size()) < count && skills::is_of_level(operation, level, {p.top, p.bottom}))
            kept.push_back(p);
    return kept;
}

// The sheet's own problems: the skill's, the level's, or the test number's lists.
std::vector<Problem> own_problems(const operations::Operation& operation, TestNumber number, const SheetKind& kind) {
    std::vector<Problem> own;
    if (kind.skill) {
        for (skills::Problem p : skills::skill_problems(*kind.skill, number, SHEET_PROBLEMS))
            own.push_back({static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom)});
        return own;
    }
    ProblemLists lists = level_lists(operation, number, kind.problems_level(), kind.generator);
    for (int k = 0; k < SHEET_PROBLEMS; ++k) own.push_back(lists.problem(operation.board, k));
    return own;
}

}  // namespace

int SheetKind::problems_level() const { return skill ? skill->level : level ? level : SKILL_LEVEL; }

std::vector<diagnosis::Problem> problems_for_error(diagnosis::ErrorId error, std::optional<diagnosis::ErrorId> tied,
                                                   int level, int count, std::uint32_t seed,
                                                   std::vector<diagnosis::Problem> avoid) {
    diagnosis::Operation operation = diagnosis::entry(error).operation;
    std::vector<diagnosis::Problem> made;
    if (tied && count > 0)
        made = of_level(operation, level, 1, [&](int n, const diagnosis::Operands& o) {
            return diagnosis::problems_telling_apart(error, *tied, n, seed, avoid, o);
        });
    avoid.insert(avoid.end(), made.begin(), made.end());
    // Never above the level: an error that cannot show there gets none.
    auto more = of_level(operation, level, count - static_cast<int>(made.size()),
                         [&](int n, const diagnosis::Operands& o) {
                             return diagnosis::problems_showing(error, n, seed, avoid, o);
                         });
    made.insert(made.end(), more.begin(), more.end());
    return made;
}

bool shows_at_level(diagnosis::ErrorId error, int level) { return !problems_for_error(error, std::nullopt, level, 1, 0, {}).empty(); }

std::vector<Problem> sheet_problems(const operations::Operation& operation, TestNumber number, const SheetKind& kind) {
    std::vector<Problem> own = own_problems(operation, number, kind);
    if (!kind.error) return own;
    diagnosis::Operation kind_of = diagnosis::entry(*kind.error).operation;
    std::vector<diagnosis::Problem> avoid;
    for (const Problem& p : own) avoid.push_back({kind_of, p.top, p.bottom});
    auto seed = static_cast<std::uint32_t>(number);
    // Without a level, as the drill poses its own lists: numbers up to 999.
    std::vector<diagnosis::Problem> made =
        kind.level || kind.skill
            ? problems_for_error(*kind.error, std::nullopt, kind.problems_level(), MADE_TO_SHOW, seed, avoid)
            : diagnosis::problems_showing(*kind.error, SHEET_PROBLEMS, seed, avoid);
    std::vector<Problem> problems;
    std::size_t next = 0;
    for (int k = 0; k < SHEET_PROBLEMS; ++k) {
        if (k % OWN_EVERY == OWN_EVERY - 1 || next == made.size()) {
            problems.push_back(own[static_cast<std::size_t>(k)]);
            continue;
        }
        const diagnosis::Problem& p = made[next++];
        problems.push_back({static_cast<std::int16_t>(p.top), static_cast<std::int16_t>(p.bottom)});
    }
    return problems;
}

SheetKind sheet_for_pupil(skills::Operation operation, const std::vector<PastAnswer>& answers, skills::Seconds now,
                          std::string& note) {
    SheetKind kind;
    skills::PathPlace place = skills::place_on_path(operation, path_history(operation, answers), now);
    kind.skill = place.current;
    kind.level = kind.problems_level();
    diagnosis::Operation diagnosed = operation;
    diagnosis::RunningDiagnosis errors;
    for (const PastAnswer& answer : answers)
        if (auto observed = observation_of(answer, diagnosed)) errors.add(*observed);
    if (errors.named().empty()) return kind;
    diagnosis::ErrorId error = errors.named().front();
    if (shows_at_level(error, kind.level))
        kind.error = error;
    else
        note = std::string(diagnosis::error_name(error));
    return kind;
}

std::vector<std::string> sheet_arguments(const SheetKind& kind) {
    std::vector<std::string> arguments;
    if (kind.skill)
        arguments.insert(arguments.end(), {"--skill", kind.skill->id});
    else if (kind.level)
        arguments.insert(arguments.end(), {"--level", std::to_string(kind.level)});
    // The levels' generator makes the problems of levels 1 and 2.
    if (!kind.skill && kind.level && kind.level < skills::HIGHEST_LEVEL)
        arguments.insert(arguments.end(), {"--generator", std::to_string(kind.generator)});
    if (kind.error) arguments.insert(arguments.end(), {"--for-error", std::string(diagnosis::error_name(*kind.error))});
    return arguments;
}

namespace {

bool read_whole_number(const std::string& text, int& number, int lowest, int highest) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && stop == end && number >= lowest && number <= highest;
}

}  // namespace

std::optional<SheetKind> asked_sheet(const operations::Operation& tutor, const SheetAsked& asked, std::string& error) {
    SheetKind kind;
    if (!asked.level.empty() && !read_whole_number(asked.level, kind.level, skills::LOWEST_LEVEL, skills::HIGHEST_LEVEL))
        error = format_text(_("level \"%s\" is not 1, 2 or 3"), asked.level.c_str());
    else if (!asked.generator.empty() &&
             !read_whole_number(asked.generator, kind.generator, skills::FIRST_LEVEL_GENERATOR, skills::LEVEL_GENERATOR))
        error = format_text(_("generator \"%s\" is not one from %d to %d"), asked.generator.c_str(),
                            skills::FIRST_LEVEL_GENERATOR, skills::LEVEL_GENERATOR);
    if (!error.empty()) return std::nullopt;
    if (!asked.skill.empty()) {
        kind.skill = skills::find_skill(asked.skill);
        if (!kind.skill)
            error = format_text(_("no skill is named \"%s\" (quorvik-report skills lists them)"), asked.skill.c_str());
        else if (kind.skill->operation != tutor.id)
            error = format_text(_("the skill %s is one of %s, not of %s"), asked.skill.c_str(),
                                operations::operation(kind.skill->operation).name, tutor.name);
        else if (kind.level && kind.level != kind.skill->level)
            error = format_text(_("the skill %s is of level %d, not %d"), asked.skill.c_str(), kind.skill->level, kind.level);
        if (!error.empty()) return std::nullopt;
    }
    if (!asked.error.empty()) {
        kind.error = diagnosis::find_error(asked.error);
        if (!kind.error) {
            error = format_text(_("no systematic error is named \"%s\""), asked.error.c_str());
            return std::nullopt;
        }
        diagnosis::Operation of = diagnosis::entry(*kind.error).operation;
        if (of != tutor.id) {
            error = format_text(_("the error %s is one of %s, not of %s"), asked.error.c_str(),
                                std::string(diagnosis::operation_name(of)).c_str(), tutor.name);
            return std::nullopt;
        }
        if ((kind.level || kind.skill) && !shows_at_level(*kind.error, kind.problems_level())) {
            error = format_text(_("the error %s cannot show at level %d"), asked.error.c_str(), kind.problems_level());
            return std::nullopt;
        }
    }
    if (asked.for_pupil && (!asked.level.empty() || kind.skill || kind.error)) {
        error = _("--for-pupil poses at the pupil's own level, skill and error: it takes no --level, --skill or --for-error");
        return std::nullopt;
    }
    // The levels' generator makes the problems of levels 1 and 2 alone.
    bool levels_problems = asked.for_pupil || (!kind.skill && kind.level && kind.level < skills::HIGHEST_LEVEL);
    if (!asked.generator.empty() && !levels_problems) {
        error = _("--generator goes with --level 1 or 2");
        return std::nullopt;
    }
    return kind;
}

}  // namespace pupil
