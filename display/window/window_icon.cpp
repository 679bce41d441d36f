/*
 * Paints a small character drawing, enlarged, into a new SDL surface: each pixel looks up its cell
 * in the drawing, and the cell's character picks the colour.
 */
#include "display/window/window_icon.h"

#include <SDL.h>

#include <cstdint>

namespace {

// The desktop icon's figures at 16 × 16, each cell 2 × 2 pixels: 4 + 3 under
// a rule, the bottom digit highlighted.
constexpr int ART_SIZE = 16;
constexpr int CELL_PIXELS = 2;
const char* const ART[ART_SIZE] = {
    " ############## ",
    "#..............#",
    "#.......g..g...#",
    "#.......g..g...#",
    "#.......ggggg..#",
    "#..........g...#",
    "#..........g...#",
    "#..............#",
    "#...g...mmmmm..#",
    "#...g.......m..#",
    "#.ggggg..mmmm..#",
    "#...g.......m..#",
    "#...g...mmmmm..#",
    "#..............#",
    "#.gggggggggggg.#",
    " ############## ",
};

// Colours are alpha, red, green, blue from the top byte down, matching the surface's ARGB8888
// format; the blanks at the four corners get alpha 0 and stay transparent.
std::uint32_t art_color(char cell) {
    switch (cell) {
        case '#': return 0xFF555555;
        case '.': return 0xFF180000;
        case 'g': return 0xFF00AA00;
        case 'm': return 0xFFFF55FF;
        default: return 0x00000000;
    }
}

}  // namespace

SDL_Surface* create_window_icon() {
    constexpr int size = ART_SIZE * CELL_PIXELS;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < size; ++y) {
        // The pitch counts bytes and may exceed the row's pixels, so the offset is added before
        // the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
        // Integer division repeats each cell: pixels 0 and 1 read cell 0, pixel 31 reads cell 15.
        for (int x = 0; x < size; ++x) row[x] = art_color(ART[y / CELL_PIXELS][x / CELL_PIXELS]);
    }
    return icon;
}
