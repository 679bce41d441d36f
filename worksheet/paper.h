// The sheet a worksheet is printed on, in PostScript points (1/72 inch).
#pragma once

#include <string>

#include "worksheet/options.h"

namespace worksheet {

struct Paper {
    std::string name;
    double width, height;
};

// The paper asked for; otherwise the system's paper (PAPERSIZE, PAPERCONF,
// /etc/papersize through libpaper); when the system names none, A4.
Paper choose_paper(PaperChoice choice);

}  // namespace worksheet
