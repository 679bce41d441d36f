// The virtual screen as the EGA showed it: pixels in the 16-colour palette,
// glyphs of the console font, the background colour value in place of black.
// Pure drawing into memory, cell by cell; the window scales and shows the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "core/virtual_screen.h"
#include "display/picture/console_font.h"

struct PictureGeometry {
    int width;        // pixels as shown, 640
    int height;       // pixels as shown: 400 (mode 14, rows drawn twice) or 350 (mode 16)
    int cell_height;  // glyph rows of one character cell: 8 or 14
    int row_repeat;   // how often each glyph row is drawn: 2 or 1
    bool operator==(const PictureGeometry&) const = default;
};

// Mode 16 is the installer's 640 x 350; everything else the tutors' 640 x 200,
// each pixel row drawn twice so that the picture keeps the EGA screen's 4:3.
PictureGeometry picture_geometry(int video_mode);

// 0xRRGGBB of a colour index of the standard EGA palette.
std::uint32_t ega_color(int index);
// 0xRRGGBB of a background colour value: red in the lowest byte, green, blue, each 0..63.
std::uint32_t background_color(long value);

// One character cell of the picture, drawn into the pixels of its text row:
// row_pixels is the row's top left, its pixel rows lie stride pixels apart.
void draw_cell(const VirtualScreen& screen, const PictureGeometry& geometry, const ConsoleFont& font,
               const ScreenPosition* cursor, int row, int column, std::uint32_t* row_pixels, int stride);

// The picture of the screen, one 0xRRGGBB value per pixel, rows top to bottom.
// With a cursor, an underline blinks in that cell (drawn when given).
void draw_picture(const VirtualScreen& screen, const PictureGeometry& geometry, const ConsoleFont& font,
                  const ScreenPosition* cursor, std::vector<std::uint32_t>& pixels);

// Where the picture goes in a window: the largest scale that fits, centred; a
// whole number from 2 up, and between 1 and 2 the fraction that fits (at least 1).
struct Placement {
    double scale;
    int x, y;
    bool operator==(const Placement&) const = default;
};
Placement place_picture(int window_width, int window_height, const PictureGeometry& geometry);
// The window pixel, counted from the picture's corner, where picture pixel p
// begins: p x scale rounded down, so that at a fractional scale the picture's
// pixels take whole window pixels, one more every so often, spread evenly.
int placed(double scale, int p);
// The picture pixel that window pixel d (from the picture's corner) shows: the p that begins at or before it.
int picture_pixel(double scale, int d);
