/*
 * Turns the bytes of a PSF console font into glyph rows and a map from character byte to glyph,
 * which lit() then reads pixel by pixel. Parsing checks the header and size, copies the bitmaps
 * and fills the map. The caller's font is replaced only after every check has passed, so a failure
 * leaves it as it was.
 */
#include "display/picture/console_font.h"

namespace {

constexpr unsigned PSF1_HAS_512 = 0x01;
constexpr unsigned PSF1_HAS_TABLE = 0x02 | 0x04;
constexpr unsigned TABLE_SEQUENCE = 0xFFFE;
constexpr unsigned TABLE_END = 0xFFFF;

}  // namespace

bool ConsoleFont::lit(unsigned char character, int x, int y) const {
    int glyph = glyph_of[character];
    // A character without a glyph, or a pixel outside the cell, counts as background, so callers
    // need not check first.
    if (glyph < 0 || x < 0 || x >= 8 || y < 0 || y >= height) return false;
    // The leftmost pixel is the high bit, so x = 0 shifts by 7.
    return (rows[static_cast<std::size_t>(glyph * height + y)] >> (7 - x)) & 1;
}

bool parse_console_font(const std::vector<std::uint8_t>& data, const std::string& name, ConsoleFont& font,
                        std::string& why_not) {
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        why_not = name + ": not a PSF console font";
        return false;
    }
    unsigned mode = data[2];
    int height = data[3];
    std::size_t glyphs = (mode & PSF1_HAS_512) ? 512 : 256;
    // The character table starts after the 4 header bytes and the bitmaps: 256 glyphs of height 8
    // put it at byte 2052.
    std::size_t table = 4 + glyphs * static_cast<std::size_t>(height);
    if (height == 0 || data.size() < table) {
        why_not = name + ": the font is cut short";
        return false;
    }
    ConsoleFont loaded;
    loaded.height = height;
    loaded.rows.assign(data.begin() + 4, data.begin() + static_cast<std::ptrdiff_t>(table));
    loaded.glyph_of.fill(-1);
    if (mode & PSF1_HAS_TABLE) {
        // Each glyph lists the characters it shows, then sequences, then the end mark.
        std::size_t at = table;
        for (std::size_t glyph = 0; glyph < glyphs && at + 1 < data.size(); ++glyph) {
            bool in_sequence = false;
            // Codes are two bytes, low byte first. A table that breaks off ends both loops, and
            // the glyphs not reached stay unmapped.
            for (; at + 1 < data.size(); at += 2) {
                unsigned code = data[at] | (data[at + 1] << 8);
                if (code == TABLE_END) break;
                if (code == TABLE_SEQUENCE) in_sequence = true;
                // The first glyph listing a character keeps it. Codes inside a sequence are passed
                // over because they stand for a combination, not for one character.
                if (!in_sequence && code < 256 && loaded.glyph_of[code] < 0)
                    loaded.glyph_of[code] = static_cast<int>(glyph);
            }
            at += 2;
        }
    } else {
        // Without a table, a glyph's number is its character code.
        for (int code = 0; code < 256; ++code) loaded.glyph_of[static_cast<std::size_t>(code)] = code;
    }
    if (loaded.glyph_of[' '] < 0 || loaded.glyph_of['0'] < 0 || loaded.glyph_of['A'] < 0) {
        why_not = name + ": the font has no glyphs for plain letters and digits";
        return false;
    }
    font = std::move(loaded);
    return true;
}
