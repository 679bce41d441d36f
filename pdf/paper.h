// The sheets a PDF page is drawn for, in PostScript points (1/72 inch).
#pragma once

namespace pdf {

struct Paper {
    double width, height;
};

// 210 mm by 297 mm, and 8.5 by 11 inches.
inline constexpr Paper A4{210 / 25.4 * 72, 297 / 25.4 * 72};
inline constexpr Paper LETTER{612, 792};

// The system's paper as libpaper names it (PAPERSIZE, PAPERCONF,
// /etc/papersize); A4 when it names none, or none libpaper knows.
Paper system_paper();

}  // namespace pdf
