/*
 * Asks libpaper for the system's paper and frees the name it returns, keeping A4 when a step finds
 * nothing.
 */
#include "pdf/paper.h"

#include <paper.h>

#include <cstdlib>

namespace pdf {

Paper system_paper() {
    Paper paper = A4;
    if (paperinit() != 0) return paper;
    if (char* name = systempapername()) {
        if (const struct paper* found = paperinfo(name)) paper = {paperpswidth(found), paperpsheight(found)};
        std::free(name);
    }
    paperdone();
    return paper;
}

}  // namespace pdf
