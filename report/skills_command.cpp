// quorvik-report skills: the path through the skills, in the order the tutors
// teach them, one line each: OPERATION, its step on the path, the skill's id
// (as the records keep it), its level and what it is.
#include <cstdio>
#include <optional>

#include "core/text.h"
#include "core/words.h"
#include "operations/operations.h"
#include "report/commands.h"
#include "skills/skills.h"

namespace report {

namespace {

const char* const SKILLS_HELP = N_(
    "Usage: quorvik-report skills [OPERATION]\n"
    "\n"
    "Lists the path through the skills of the written methods, each operation's\n"
    "(addition, subtraction, multiplication, division) in the order it is taught,\n"
    "one line a skill:\n"
    "  OPERATION<TAB>STEP<TAB>SKILL<TAB>LEVEL<TAB>WHAT IT IS\n"
    "\n"
    "Exit status: 0 done, 2 a bad argument.\n");

}  // namespace

int skills_command(const std::vector<std::string>& arguments) {
    std::optional<skills::Operation> only;
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            std::fputs(translated(SKILLS_HELP), stdout);
            return DONE;
        }
    }
    if (arguments.size() > 1) return bad_arguments(format_text(_("skills: unexpected argument %s"), arguments[1].c_str()));
    if (!arguments.empty()) {
        only = skills::operation_named(arguments[0]);
        if (!only)
            return bad_arguments("skills: \"" + arguments[0] +
                                 "\" is not addition, subtraction, multiplication or division");
    }
    for (const skills::Skill& skill : skills::all_skills()) {
        if (only && skill.operation != *only) continue;
        std::printf("%s\t%d\t%s\t%d\t%s\n", operations::operation(skill.operation).name,
                    skills::path_position(skill) + 1, skill.id, skill.level, translated(skill.name));
    }
    return std::ferror(stdout) ? FAILED : DONE;
}

}  // namespace report
