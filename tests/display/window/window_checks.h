// Reading the window's pixels back as cells: the expected picture of each
// cell worked out here from the console font and the EGA colours, apart
// from the drawing code it checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/virtual_screen.h"
#include "display/picture/console_font.h"
#include "display/picture/ega_picture.h"
#include "display/window/x_display.h"

// The EGA's sixteen colours as 0xRRGGBB, and what background value 6 shows.
inline constexpr std::uint32_t EGA_COLORS[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
inline constexpr std::uint32_t RED_6_OF_63 = 0x180000;

struct PictureSpot {
    double scale;          // whole, or the fraction of place_picture
    int left, top;         // window pixels of the picture's top left
    int cell_height;       // glyph rows
    int row_repeat;        // 2 in mode 14
};

// Cells ("row,column 'c'") whose pixels in the shot are not the glyph of the
// screen's character in its colour on the given background.
std::vector<std::string> cells_not_shown(const Screenshot& shot, const VirtualScreen& screen,
                                         const ConsoleFont& font, const PictureSpot& spot,
                                         std::uint32_t background);

// The characters a screen row shows, read back by matching each cell with the glyphs.
std::string shown_row(const Screenshot& shot, int row, const ConsoleFont& font, const PictureSpot& spot,
                      std::uint32_t background);

// The window module of this build, beside the programs.
std::string built_window_module();

// LeakSanitizer options with the suppressions of the system's window libraries
// (window_leaks.supp beside this file); the window tests and the programs they start use them.
const char* window_leak_options();
