/*
 * Gives the sheet's size in points: a fixed one for A4 or letter, or what libpaper reports, with
 * A4 standing in when it names no paper it knows.
 */
#include "worksheet/paper.h"

#include <paper.h>

#include <cstdlib>

namespace worksheet {

namespace {

// 210 mm by 297 mm, and 8.5 by 11 inches.
const Paper A4{"a4", 210 / 25.4 * 72, 297 / 25.4 * 72};
const Paper LETTER{"letter", 612.0, 792.0};

Paper system_paper() {
    Paper paper = A4;
    if (paperinit() != 0) return paper;
    if (char* name = systempapername()) {
        if (const struct paper* found = paperinfo(name))
            paper = {papername(found), paperpswidth(found), paperpsheight(found)};
        // The name from systempapername is allocated for the caller, so it is freed here.
        std::free(name);
    }
    paperdone();
    return paper;
}

}  // namespace

Paper choose_paper(PaperChoice choice) {
    switch (choice) {
        case PaperChoice::A4: return A4;
        case PaperChoice::LETTER: return LETTER;
        case PaperChoice::SYSTEM: break;
    }
    return system_paper();
}

}  // namespace worksheet
