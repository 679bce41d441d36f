/*
 * Works out the lp options that centre a fixed grid of text on a sheet. The paper's name comes
 * from the environment or a file and selects one of two sheets; the margins are half of what the
 * grid leaves over in each direction, in points.
 */
#include "host/text_page.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/text.h"

namespace {

constexpr int PAGE_COLUMNS = 80;
constexpr int PAGE_LINES = 66;
constexpr int CHARACTERS_PER_INCH = 12;
constexpr int LINES_PER_INCH = 7;
constexpr double POINTS_PER_INCH = 72;

struct Sheet {
    const char* media;
    double width, height;  // in points
};

const Sheet A4{"A4", 210 / 25.4 * POINTS_PER_INCH, 297 / 25.4 * POINTS_PER_INCH};
const Sheet LETTER{"Letter", 8.5 * POINTS_PER_INCH, 11 * POINTS_PER_INCH};

// The first word of the first line that is not a comment, as libpaper reads a papersize file.
std::string named_in_file(const char* path) {
    // A file that cannot be opened yields no lines, hence an empty name; blank lines are skipped
    // too.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string word;
        if (words >> word && word[0] != '#') return word;
    }
    return "";
}

std::string paper_name() {
    const char* size = std::getenv("PAPERSIZE");
    // A variable that is set but empty counts as unset.
    if (size && *size) return size;
    const char* file = std::getenv("PAPERCONF");
    return named_in_file(file && *file ? file : "/etc/papersize");
}

// Whole points, with half a point to spare, so that the last column and line are whole.
std::string points(double value) { return std::to_string(static_cast<int>(value - 0.5)); }

}  // namespace

PaperSize system_paper_size() { return upper_case(paper_name()) == "LETTER" ? PaperSize::letter : PaperSize::a4; }

std::vector<std::string> text_page_options(PaperSize paper) {
    const Sheet& sheet = paper == PaperSize::letter ? LETTER : A4;
    // On A4, 595.28 points less 480 of text leaves 57.64 a side, passed as 57; Letter gives 66,
    // passed as 65.
    double side = (sheet.width - PAGE_COLUMNS * POINTS_PER_INCH / CHARACTERS_PER_INCH) / 2;
    // POINTS_PER_INCH is a double, so dividing by 7 keeps its fraction: A4 gives 81.5, passed as
    // 81.
    double head = (sheet.height - PAGE_LINES * POINTS_PER_INCH / LINES_PER_INCH) / 2;
    std::vector<std::string> options;
    // Each setting follows its own "-o" as a separate argument, sixteen strings in all.
    for (std::string option : {std::string("media=") + sheet.media, "cpi=" + std::to_string(CHARACTERS_PER_INCH),
                               "lpi=" + std::to_string(LINES_PER_INCH), "page-left=" + points(side),
                               "page-right=" + points(side), "page-top=" + points(head),
                               "page-bottom=" + points(head), std::string("wrap=false")}) {
        options.push_back("-o");
        options.push_back(option);
    }
    return options;
}
