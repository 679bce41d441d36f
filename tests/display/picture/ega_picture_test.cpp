/*
 * Checks how a text screen becomes a picture of 32-bit pixels and where that picture goes in a
 * window. Fonts come first: they are read from gzip-compressed PSF files, either installed ones or
 * small ones written to the temporary directory. A VirtualScreen is then filled with text and
 * drawn with such a font into a buffer of rows 640 pixels wide, where single pixels are compared.
 * The last tests need neither font nor screen, since the scale and position follow from the sizes
 * alone.
 */
#include "display/picture/ega_picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "display/picture/console_font.h"
#include "display/window/window_checks.h"
#include "display/window/window_fonts.h"

namespace {

TEST(ConsoleFont, DebianFontsGiveTheEgaCellsAndMapCharactersThroughTheirTable) {
    ConsoleFont short_cells = font_or_fail(SHORT_CELL_FONT);
    ConsoleFont tall_cells = font_or_fail(TALL_CELL_FONT);
    // The heights fit the two modes at 25 rows of text: 25 x 8 is 200 rows, drawn twice for 400,
    // and 25 x 14 is 350.
    EXPECT_EQ(short_cells.height, 8);
    EXPECT_EQ(tall_cells.height, 14);
    for (const ConsoleFont* font : {&short_cells, &tall_cells}) {
        int lit_in_blank = 0, lit_in_digit = 0;
        for (int y = 0; y < font->height; ++y)
            for (int x = 0; x < 8; ++x) {
                // lit gives true or false, which adds 1 or 0, so the sums count lit pixels over
                // the whole cell.
                lit_in_blank += font->lit(' ', x, y);
                lit_in_digit += font->lit('8', x, y);
            }
        EXPECT_EQ(lit_in_blank, 0);
        EXPECT_GT(lit_in_digit, 10);
        // Glyph 0 of these fonts is not character 0: the table decides.
        EXPECT_NE(font->glyph_of['A'], font->glyph_of['B']);
        // The tilde is the last printable ASCII character, so this looks at the far end of the
        // range.
        EXPECT_GE(font->glyph_of['~'], 0);
    }
}

// The file is closed before the path is returned, because gzclose writes out what is still
// buffered. The caller removes the file.
std::string write_gzip(const std::string& name, const std::string& bytes) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    return path;
}

TEST(ConsoleFont, FilesThatAreNotFontsAreRefusedWithTheirPath) {
    // Empty bytes mean that no file is written, which gives the case of a missing font. The reason
    // is only a part of the message expected.
    struct Case {
        std::string name, bytes, reason;
    };
    // The length 4 is given because the header holds a zero byte, at which a plain C string would
    // end. The header announces 256 glyphs of 8 bytes, 2048 in all, and only 100 follow.
    std::string cut_short = std::string("\x36\x04\x00\x08", 4) + std::string(100, '\x0F');
    for (const Case& c : {Case{"quorvik-no-font.psf.gz", "", "No such file"},
                          Case{"quorvik-text.psf.gz", "hello, this is text", "not a PSF console font"},
                          Case{"quorvik-cut.psf.gz", cut_short, "cut short"}}) {
        std::string path = (std::filesystem::temp_directory_path() / c.name).string();
        if (!c.bytes.empty()) path = write_gzip(c.name, c.bytes);
        ConsoleFont font;
        std::string why_not;
        EXPECT_FALSE(load_console_font(path, font, why_not)) << c.name;
        EXPECT_NE(why_not.find(path), std::string::npos) << why_not;
        EXPECT_NE(why_not.find(c.reason), std::string::npos) << why_not;
        // Removing a path that does not exist only returns false, so the missing-file case needs
        // no branch.
        std::filesystem::remove(path);
    }
}

TEST(ConsoleFont, AFontWithoutATableShowsEachByteWithItsOwnGlyph) {
    std::string bytes = std::string("\x36\x04\x00\x08", 4);
    // Each glyph is 8 bytes, one for each row, with the highest bit leftmost. 0x80 therefore
    // lights only column 0 of the 'A', in every row, and all other glyphs stay blank.
    for (int glyph = 0; glyph < 256; ++glyph) bytes += std::string(8, static_cast<char>(glyph == 'A' ? 0x80 : 0));
    std::string path = write_gzip("quorvik-plain.psf.gz", bytes);
    ConsoleFont font;
    std::string why_not;
    ASSERT_TRUE(load_console_font(path, font, why_not)) << why_not;
    EXPECT_TRUE(font.lit('A', 0, 3));
    EXPECT_FALSE(font.lit('A', 1, 3));
    EXPECT_FALSE(font.lit('B', 0, 3));
    std::filesystem::remove(path);
}

TEST(EgaPicture, ModesGiveTheEgaPixelsWithModeFourteenRowsDrawnTwice) {
    EXPECT_EQ(picture_geometry(14), (PictureGeometry{640, 400, 8, 2}));
    EXPECT_EQ(picture_geometry(16), (PictureGeometry{640, 350, 14, 1}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ega_color(i), EGA_COLORS[i]) << i;
    // The background value: red in the low byte, each part 0..63.
    EXPECT_EQ(background_color(6), RED_6_OF_63);
    EXPECT_EQ(background_color(0), 0x000000u);
    // Each part is stretched from 0..63 to 0..255, so 63 must reach 0xFF exactly.
    EXPECT_EQ(background_color(63 | 63 << 8 | 63 << 16), 0xFFFFFFu);
    // Blue sits in the high part of the background value but in the low byte of a pixel, so the
    // order of the parts is reversed on the way.
    EXPECT_EQ(background_color(63 << 16), 0x0000FFu);
}

TEST(EgaPicture, TheBackgroundValueShowsBehindTheTextAndTheCursorUnderlinesItsCell) {
    VirtualScreen screen;
    screen.set_video_mode(14);
    screen.set_background_color(6);
    screen.set_text_color(5);
    // Rows and columns count from 1. Cells are 8 pixels wide and 16 high once the rows are
    // doubled, so row 3, column 10 covers x from 72 to 79 and y from 32 to 47.
    screen.set_text_position(3, 10);
    screen.out_text("7");
    ConsoleFont font = font_or_fail(SHORT_CELL_FONT);
    PictureGeometry geometry = picture_geometry(14);
    std::vector<std::uint32_t> plain, with_cursor;
    // A null cursor draws none, which gives the picture to compare with.
    draw_picture(screen, geometry, font, nullptr, plain);
    ScreenPosition cursor{3, 11};
    draw_picture(screen, geometry, font, &cursor, with_cursor);
    ASSERT_EQ(plain.size(), 640u * 400u);
    auto at = [](const std::vector<std::uint32_t>& p, int x, int y) { return p[static_cast<std::size_t>(y * 640 + x)]; };
    EXPECT_EQ(at(plain, 0, 0), RED_6_OF_63);
    int ink = 0;
    for (int y = 32; y < 48; ++y)
        for (int x = 72; x < 80; ++x) ink += at(plain, x, y) == EGA_COLORS[5];
    EXPECT_GT(ink, 10);
    // The underline: the last two glyph rows (four pixel rows) of cell (3, 11), nothing else.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            // The cell right of the digit starts at x = 80 and ends at y = 47. Its last two glyph
            // rows, doubled, are y from 44 to 47.
            bool underline = x >= 80 && x < 88 && y >= 44 && y < 48;
            if (underline)
                EXPECT_EQ(at(with_cursor, x, y), EGA_COLORS[5]) << x << "," << y;
            else if (at(with_cursor, x, y) != at(plain, x, y))
                ADD_FAILURE() << "cursor drawn outside its cell at " << x << "," << y;
        }
}

// Whole scales from 2 up; below 2 the largest fraction that fits, so that a
// 1366 x 768 laptop does not get the smallest picture.
TEST(EgaPicture, ThePictureTakesTheLargestScaleThatFitsCentredInTheWindow) {
    struct Case {
        int width, height, mode;
        // The scale, then the left and top edges of the picture in the window.
        Placement expected;
    };
    // 1400 x 900 allows 2.18 by width and 2.25 by height, so the scale is 2; 120 and 100 pixels
    // remain, halved to 60 and 50. 1366 x 704 allows 704 / 400 = 1.76, a picture 1126 wide with
    // 120 on each side. The scale does not go below 1: at 500 x 300 the edges turn negative and
    // the picture is cut equally on opposite sides.
    for (const Case& c : {Case{640, 400, 14, {1, 0, 0}}, Case{1280, 800, 14, {2, 0, 0}},
                          Case{1400, 900, 14, {2, 60, 50}}, Case{1919, 1199, 14, {2, 319, 199}},
                          Case{1920, 1200, 14, {3, 0, 0}}, Case{1280, 700, 16, {2, 0, 0}},
                          Case{1280, 699, 16, {699.0 / 350, 1, 0}}, Case{1366, 704, 14, {1.76, 120, 0}},
                          Case{1000, 500, 14, {1.25, 100, 0}}, Case{500, 300, 14, {1, -70, -50}}}) {
        EXPECT_EQ(place_picture(c.width, c.height, picture_geometry(c.mode)), c.expected)
            << c.width << "x" << c.height;
    }
}

// At a fractional scale each picture pixel takes one or two window pixels,
// never blended: the rows and columns of the picture cover the window's
// without gap or overlap, and the wider ones are spread evenly.
TEST(EgaPicture, AtAFractionalScaleThePixelsTakeWholeWindowPixelsSpreadEvenly) {
    for (double scale : {1.25, 1.5, 1.76, 699.0 / 350}) {
        int wider = 0, longest_run = 0, run = 0;
        for (int p = 0; p < 640; ++p) {
            // placed gives the window position where a picture pixel begins. Taking each width as
            // the distance to the next beginning rules out gaps and overlaps.
            int span = placed(scale, p + 1) - placed(scale, p);
            ASSERT_TRUE(span == 1 || span == 2) << scale << ": pixel " << p << " takes " << span;
            wider += span == 2;
            // A run counts neighbouring narrow pixels and starts again at a wide one. At 1.25 one
            // pixel in four is wide, so runs of three are to be expected, within the limit of 1 /
            // 0.25 = 4.
            run = span == 1 ? run + 1 : 0;
            longest_run = std::max(longest_run, run);
        }
        // The small addition keeps a product that rounding leaves just under a whole number from
        // losing a pixel when it is cut to an integer.
        EXPECT_EQ(placed(scale, 640), static_cast<int>(640 * scale + 1e-6)) << scale;
        // Each wide pixel adds one window pixel to the 640: at 1.25 that is 160. The tolerance
        // covers the fraction cut off, as at 1.76, where 486.4 becomes 486.
        EXPECT_NEAR(wider, 640 * (scale - 1), 1) << scale;
        // Narrow pixels come in runs no longer than the proportion asks for.
        EXPECT_LE(longest_run, static_cast<int>(std::ceil(1 / (scale - 1)))) << scale;
    }
}

}  // namespace
