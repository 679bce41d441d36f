// The glyphs of a Linux console font (PSF, gzip-compressed or not): the
// window draws every character cell with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* CONSOLE_FONT_DIRECTORY = "/usr/share/consolefonts";
// The EGA's two character cells: 8 x 8 for the tutors, 8 x 14 for the installer.
inline constexpr const char* SHORT_CELL_FONT = "Lat15-VGA8.psf.gz";
inline constexpr const char* TALL_CELL_FONT = "Lat15-VGA14.psf.gz";

struct ConsoleFont {
    int height = 0;                     // glyphs are 8 pixels wide
    std::vector<std::uint8_t> rows;     // `height` bytes a glyph, top row first, leftmost pixel in the high bit
    std::array<int, 256> glyph_of{};    // the glyph shown for each character byte, -1 for none

    // Whether pixel (x, y) of the character's cell is drawn in the text colour.
    bool lit(unsigned char character, int x, int y) const;
};

// Reads the font at path. On failure returns false and says why in why_not.
bool load_console_font(const std::string& path, ConsoleFont& font, std::string& why_not);
// The same from the bytes of an uncompressed font; name tells which font in why_not.
bool parse_console_font(const std::vector<std::uint8_t>& data, const std::string& name, ConsoleFont& font,
                        std::string& why_not);
