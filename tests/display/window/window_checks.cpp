#include "display/window/window_checks.h"

#include <gtest/gtest.h>

#include "display/window/window_device.h"


namespace {

std::uint32_t pixel_of(const Screenshot& shot, const PictureSpot& spot, int row, int column, int x, int y,
                       int sx, int sy) {
    int px = spot.left + ((column - 1) * 8 + x) * spot.scale + sx;
    int py = spot.top + (((row - 1) * spot.cell_height + y) * spot.row_repeat) * spot.scale + sy;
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
                for (int x = 0; x < 8 && same; ++x)
                    for (int sy = 0; sy < spot.scale * spot.row_repeat && same; ++sy)
                        for (int sx = 0; sx < spot.scale && same; ++sx)
                            same = pixel_of(shot, spot, r, c, x, y, sx, sy) ==
                                   (glyph_bit(font, cell.character, x, y) ? ink : background);
            if (!same) wrong.push_back(std::to_string(r) + "," + std::to_string(c) + " '" + cell.character + "'");
        }
    return wrong;
}

std::string shown_row(const Screenshot& shot, int row, const ConsoleFont& font, const PictureSpot& spot,
                      std::uint32_t background) {
    std::string text;
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
        char found = '?';
        for (int ch = 32; ch < 127 && found == '?'; ++ch) {
            bool same = true;
            for (int y = 0; y < spot.cell_height && same; ++y)
                for (int x = 0; x < 8 && same; ++x)
                    same = (pixel_of(shot, spot, row, c, x, y, 0, 0) != background) == glyph_bit(font, static_cast<char>(ch), x, y);
            if (same) found = static_cast<char>(ch);
        }
        text += found;
    }
    return text;
}

ConsoleFont font_or_fail(const char* name) {
    ConsoleFont font;
    std::string why_not;
    EXPECT_TRUE(load_console_font(std::string(CONSOLE_FONT_DIRECTORY) + "/" + name, font, why_not)) << why_not;
    return font;
}

std::string built_window_module() { return std::string(QUORVIK_BIN_DIR) + "/" + WINDOW_MODULE; }

// Not instrumented, and by hand without the C library: the sanitizer asks before it has started.
__attribute__((no_sanitize_address, no_sanitize_undefined)) const char* window_leak_options() {
    static char options[4096];
    if (!options[0]) {
        const char* file = __FILE__;
        std::size_t end = 0, slash = 0;
        for (; file[end] && end < 3000; ++end)
            if (file[end] == '/') slash = end;
        const char* before = "suppressions=";
        const char* after = "/window_leaks.supp:print_suppressions=0";
        std::size_t at = 0;
        for (const char* p = before; *p; ++p) options[at++] = *p;
        for (std::size_t i = 0; i < slash; ++i) options[at++] = file[i];
        for (const char* p = after; *p; ++p) options[at++] = *p;
        options[at] = 0;
    }
    return options;
}

extern "C" __attribute__((no_sanitize_address, no_sanitize_undefined)) const char* __lsan_default_options() { return window_leak_options(); }
