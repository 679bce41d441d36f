// The sheet a worksheet is printed on.
#pragma once

#include "pdf/paper.h"
#include "worksheet/options.h"

namespace worksheet {

// The paper asked for; otherwise the system's paper (PAPERSIZE, PAPERCONF,
// /etc/papersize through libpaper); when the system names none, A4.
pdf::Paper choose_paper(PaperChoice choice);

}  // namespace worksheet
