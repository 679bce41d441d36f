/*
 * Maps character cells to window pixels and holds a captured picture against the console font.
 * cells_not_shown starts from the screen's cells and checks each window pixel they cover, colour
 * included; shown_row goes the other way and tries glyphs until one fits a cell. Both get their
 * pixel ranges from across and down, so a wrong PictureSpot misleads both alike.
 */
#include "display/window/window_checks.h"

#include "display/window/window_device.h"

namespace {

// The window pixels of glyph pixel (x, y) of a cell: [first, end) across and down.
struct Span {
    int first, end;
};
// Both ends go through placed, so one span ends where the next begins, even at a fractional scale.
// Column 3, x 0 at scale 2 and left 0: p is 16, window columns 32 and 33.
Span across(const PictureSpot& spot, int column, int x) {
    int p = (column - 1) * 8 + x;
    return {spot.left + placed(spot.scale, p), spot.left + placed(spot.scale, p + 1)};
}
// Row 2, y 6 with 8 glyph rows repeated twice: p is (8 + 6) * 2 = 28.
Span down(const PictureSpot& spot, int row, int y) {
    int p = ((row - 1) * spot.cell_height + y) * spot.row_repeat;
    return {spot.top + placed(spot.scale, p), spot.top + placed(spot.scale, p + spot.row_repeat)};
}

std::uint32_t pixel_at(const Screenshot& shot, int px, int py) {
    // No 0xRRGGBB colour has this value, so a cell reaching past the shot counts as wrong.
    if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) return 0xFFFFFFFFu;
    return shot.at(px, py);
}

bool glyph_bit(const ConsoleFont& font, char ch, int x, int y) {
    return font.lit(static_cast<unsigned char>(ch), x, y);
}

}  // namespace

std::vector<std::string> cells_not_shown(const Screenshot& shot, const VirtualScreen& screen,
                                         const ConsoleFont& font, const PictureSpot& spot,
                                         std::uint32_t background) {
    std::vector<std::string> wrong;
    for (int r = 1; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
            const Cell& cell = screen.at(r, c);
            std::uint32_t ink = cell.color == 0 ? background : EGA_COLORS[cell.color & 15];
            bool same = true;
            for (int y = 0; y < spot.cell_height && same; ++y)
                for (int x = 0; x < 8 && same; ++x) {
                    std::uint32_t expected = glyph_bit(font, cell.character, x, y) ? ink : background;
                    Span ys = down(spot, r, y), xs = across(spot, c, x);
                    for (int py = ys.first; py < ys.end && same; ++py)
                        for (int px = xs.first; px < xs.end && same; ++px) same = pixel_at(shot, px, py) == expected;
                }
            if (!same) wrong.push_back(std::to_string(r) + "," + std::to_string(c) + " '" + cell.character + "'");
        }
    return wrong;
}

std::string shown_row(const Screenshot& shot, int row, const ConsoleFont& font, const PictureSpot& spot,
                      std::uint32_t background) {
    std::string text;
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
        // Also the mark for "nothing matched yet": the first fitting glyph wins, and a cell that
        // fits none reads as '?'.
        char found = '?';
        for (int ch = 32; ch < 127 && found == '?'; ++ch) {
            // One window pixel stands for each glyph pixel, and only "background or not" counts,
            // so text of different colours reads alike.
            bool same = true;
            for (int y = 0; y < spot.cell_height && same; ++y)
                for (int x = 0; x < 8 && same; ++x)
                    same = (pixel_at(shot, across(spot, c, x).first, down(spot, row, y).first) != background) ==
                           glyph_bit(font, static_cast<char>(ch), x, y);
            if (same) found = static_cast<char>(ch);
        }
        text += found;
    }
    return text;
}

std::string built_window_module() { return std::string(QUORVIK_BIN_DIR) + "/" + WINDOW_MODULE; }

// Not instrumented, and by hand without the C library: the sanitizer asks before it has started.
__attribute__((no_sanitize_address, no_sanitize_undefined)) const char* window_leak_options() {
    // The folder as the build names it: a compiler cache may hand __FILE__ relative to the build.
    return "suppressions=" QUORVIK_TESTS_SOURCE_DIR "/display/window/window_leaks.supp:print_suppressions=0";
}

// The sanitizer runtime looks this function up by its plain name, hence the C linkage.
extern "C" __attribute__((no_sanitize_address, no_sanitize_undefined)) const char* __lsan_default_options() { return window_leak_options(); }
