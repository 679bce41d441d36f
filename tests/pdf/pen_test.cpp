// The pen for paper: words wrapped to a width, rows onto pages, pieces going
// on to a new page, each read back from the PDF it draws.
#include "pdf/document.h"
#include "pdf/pages.h"
#include "pdf/pen.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

TEST(Wrapped, EveryWordOnceInOrderNoLineWiderThanTheWidthButAWordTooWideAlone) {
    pdf::Document document(pdf::A4, "wrapping");
    const pdf::Pen& pen = document.pen();
    pen.font(10);
    const std::string words = "when the digit to borrow from is a 0, adds ten all the same  and leaves it "
                              "Supercalifragilisticexpialidocious as it is";
    for (double width : {40.0, 120.0, 400.0}) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines = pen.wrapped(words, width);
        std::string joined;
        for (const std::string& line : lines) {
            joined += (joined.empty() ? "" : " ") + line;
            EXPECT_EQ(line.find("  "), std::string::npos) << line;
            if (line.find(' ') != std::string::npos) {
                EXPECT_LE(pen.width(line), width) << line;
            }
        }
        // The words as they were, the run of two blanks made one.
        EXPECT_EQ(joined, "when the digit to borrow from is a 0, adds ten all the same and leaves it "
                          "Supercalifragilisticexpialidocious as it is");
        // A line ends only where the next word would not fit on it.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            std::string next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(pen.width(lines[i] + " " + next_word), width) << lines[i];
        }
    }
    EXPECT_EQ(pen.wrapped("", 100), std::vector<std::string>{});
}

struct RowsCase {
    std::vector<double> needed;
    double page_height, most_spare;
    std::vector<std::size_t> rows_per_page;
};

class RowsByPage : public ::testing::TestWithParam<RowsCase> {};

// Rows in order, none split, each at least as high as it needs; a page's rows
// within its height; one page shares all that is left, more pages no more
// than the most spare each.
TEST_P(RowsByPage, FillPagesInOrderAndShareWhatIsLeft) {
    const RowsCase& c = GetParam();
    auto pages = pdf::rows_by_page(c.needed, c.page_height, c.most_spare);
    ASSERT_EQ(pages.size(), c.rows_per_page.size());
    std::size_t row = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_EQ(pages[p].size(), c.rows_per_page[p]) << "page " << p;
        double used = std::accumulate(pages[p].begin(), pages[p].end(), 0.0);
        for (double height : pages[p]) {
            double spare = height - c.needed[row++];
            EXPECT_GE(spare, 0);
            if (pages.size() > 1) {
                EXPECT_LE(spare, c.most_spare + 1e-9);
            }
        }
        if (pages.size() == 1) {
            EXPECT_NEAR(used, c.page_height, 1e-9);
        } else if (pages[p].size() > 1) {
            EXPECT_LE(used, c.page_height + 1e-9);
        }
    }
    EXPECT_EQ(row, c.needed.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowsByPage,
    ::testing::Values(RowsCase{{100, 100, 100, 100, 100}, 700, 30, {5}},
                      RowsCase{{100, 100, 100, 100, 100}, 500, 30, {5}},
                      RowsCase{{200, 200, 200, 200, 200}, 700, 30, {3, 2}},
                      RowsCase{{300, 100, 300, 100}, 450, 10, {2, 2}},
                      // A row taller than the page still has a page of its own.
                      RowsCase{{800, 100}, 700, 20, {1, 1}}));

// A piece that does not fit goes on a new page that begins with its heading.
TEST(PageFlow, APieceThatDoesNotFitBeginsANewPageAfterItsHeading) {
    pdf::Document document(pdf::A4, "flow");
    int headings = 0;
    pdf::PageFlow flow(document, 50, 700, [&headings](pdf::PageFlow& pages) {
        ++headings;
        pages.y += 30;
    });
    flow.make_room(600);
    EXPECT_EQ(headings, 0);
    flow.y += 600;
    flow.make_room(50);  // 650 + 50 is the bottom: it fits
    EXPECT_EQ(headings, 0);
    flow.make_room(51);
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(flow.y, 80);
    document.end_page();
    std::string why_not;
    ASSERT_TRUE(document.finish(why_not)) << why_not;
    EXPECT_EQ(document.bytes().rfind("%PDF-", 0), 0u);
    // Two pages: the one left and the one begun.
    std::string bytes = document.bytes();
    std::size_t pages = 0;
    const std::string page = "/Type /Page";
    for (std::size_t at = bytes.find(page); at != std::string::npos; at = bytes.find(page, at + 1))
        pages += bytes[at + page.size()] != 's';  // not the /Pages that holds them
    EXPECT_EQ(pages, 2u);
}

}  // namespace
