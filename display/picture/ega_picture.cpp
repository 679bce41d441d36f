/*
 * Draws the text screen into memory as RGB pixels and works out where that picture sits in a
 * window. picture_geometry sets the sizes the drawing relies on, and draw_picture clears the
 * buffer and calls draw_cell for each cell. place_picture, placed and picture_pixel share one
 * rounding rule, so finding the picture pixel under a window pixel agrees with where it was drawn.
 */
#include "display/picture/ega_picture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t EGA_PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr int CELL_WIDTH = 8;
// The underline cursor takes the cell's last two glyph rows.
constexpr int CURSOR_ROWS = 2;

// Keeps the low six bits and scales them with rounding, so 63 becomes 255 and 32 becomes 130.
std::uint32_t six_bits_to_eight(long value) { return static_cast<std::uint32_t>(((value & 63) * 255 + 31) / 63); }

}  // namespace

PictureGeometry picture_geometry(int video_mode) {
    // Both shapes hold 25 text rows: 350 / 14, and 400 / (8 x 2).
    if (video_mode == 16) return {640, 350, 14, 1};
    return {640, 400, 8, 2};
}

std::uint32_t ega_color(int index) { return EGA_PALETTE[index & 15]; }

std::uint32_t background_color(long value) {
    // Red moves from the lowest byte to the highest, so a value of 63 gives 0xFF0000.
    return six_bits_to_eight(value) << 16 | six_bits_to_eight(value >> 8) << 8 | six_bits_to_eight(value >> 16);
}

void draw_cell(const VirtualScreen& screen, const PictureGeometry& geometry, const ConsoleFont& font,
               const ScreenPosition* cursor, int row, int column, std::uint32_t* row_pixels, int stride) {
    // Colour 0 is the background: setting the background colour changes what it shows.
    std::uint32_t background = background_color(screen.background);
    auto shown = [&](int index) { return (index & 15) == 0 ? background : ega_color(index); };
    const Cell& cell = screen.at(row, column);
    // A cursor beyond the last column is shown in the last cell.
    bool has_cursor = cursor && cursor->row == row && std::min(cursor->column, SCREEN_COLUMNS) == column;
    std::uint32_t ink = shown(cell.color);
    std::uint32_t cursor_ink = (screen.text_color & 15) == 0 ? ega_color(7) : shown(screen.text_color);  // never invisible
    int cell_pixel_rows = geometry.cell_height * geometry.row_repeat;
    // Rows and columns count from 1, so column 1 starts at the row's left edge.
    std::uint32_t* out = row_pixels + (column - 1) * CELL_WIDTH;
    for (int y = 0; y < cell_pixel_rows; ++y, out += stride) {
        int glyph_row = y / geometry.row_repeat;
        // Measured in glyph rows, so the line doubles with them: rows 6 and 7 of an 8-row cell
        // fill pixel rows 12 to 15. It covers whatever the glyph has there.
        bool underline = has_cursor && glyph_row >= geometry.cell_height - CURSOR_ROWS;
        for (int x = 0; x < CELL_WIDTH; ++x) {
            if (underline)
                out[x] = cursor_ink;
            else
                out[x] = font.lit(static_cast<unsigned char>(cell.character), x, glyph_row) ? ink : background;
        }
    }
}

void draw_picture(const VirtualScreen& screen, const PictureGeometry& geometry, const ConsoleFont& font,
                  const ScreenPosition* cursor, std::vector<std::uint32_t>& pixels) {
    pixels.assign(static_cast<std::size_t>(geometry.width * geometry.height), 0);
    int cell_pixel_rows = geometry.cell_height * geometry.row_repeat;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        // The picture has no gaps between pixel rows, so its width is also the stride. With 16
        // pixel rows to a cell, text row 2 starts at pixel 16 x 640 = 10,240.
        std::uint32_t* row_pixels = &pixels[static_cast<std::size_t>((r - 1) * cell_pixel_rows * geometry.width)];
        for (int c = 1; c <= SCREEN_COLUMNS; ++c) draw_cell(screen, geometry, font, cursor, r, c, row_pixels, geometry.width);
    }
}

Placement place_picture(int window_width, int window_height, const PictureGeometry& geometry) {
    double fits = std::min(static_cast<double>(window_width) / geometry.width,
                           static_cast<double>(window_height) / geometry.height);
    // A 1500 x 900 window fits 640 x 400 at 2.25, which becomes 2, with margins of 110 and 50. In
    // a window smaller than the picture the scale stays 1 and the offsets turn negative, cutting
    // both sides evenly.
    double scale = fits >= 2 ? std::floor(fits) : std::max(1.0, fits);
    return {scale, (window_width - placed(scale, geometry.width)) / 2,
            (window_height - placed(scale, geometry.height)) / 2};
}

// The small allowance keeps a scale worked out from a size giving that size back.
int placed(double scale, int p) { return static_cast<int>(std::floor(p * scale + 1e-6)); }

int picture_pixel(double scale, int d) {
    // The division is only a first guess, as placed() rounds down. At scale 1.5 pixels begin at 0,
    // 1, 3, 4: for d = 1 the guess is 0, and the next line moves it to 1.
    int p = static_cast<int>(std::floor(d / scale));
    while (placed(scale, p + 1) <= d) ++p;
    while (p > 0 && placed(scale, p) > d) --p;
    // Not limited to the picture: a d left of or above it gives a negative pixel, and one beyond
    // it a pixel past the edge.
    return p;
}
