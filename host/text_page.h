// The printer's page of text as lp's text filter sets it: the 80 columns
// and 66 lines of a printer's page, in type small enough to sit inside the
// printable part of A4 or Letter paper, centred, with margins no printer clips.
#pragma once

#include <string>
#include <vector>

enum class PaperSize { a4, letter };

// The system's paper: PAPERSIZE, else the file PAPERCONF names, else
// /etc/papersize; A4 unless it is Letter.
PaperSize system_paper_size();

// lp's options for such a page (media, cpi, lpi, page-left/right/top/bottom)
// on the paper.
std::vector<std::string> text_page_options(PaperSize paper);
