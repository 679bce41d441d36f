/*
 * Loads a PSF1 console font, gzipped or plain, and tells which pixels of a character are lit.
 * load_console_font checks the header and the length, copies the glyph rows and fills glyph_of,
 * which maps 256 character codes to glyph numbers, with -1 for none. lit() goes through that map.
 * The caller's font is replaced at the very end, so a failed load leaves it as it was.
 */
#include "screen/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t LARGEST_FONT_FILE = 1 << 20;
constexpr std::size_t READ_PIECE = 16 << 10;
constexpr unsigned PSF1_HAS_512 = 0x01;
constexpr unsigned PSF1_HAS_TABLE = 0x02 | 0x04;
constexpr unsigned TABLE_SEQUENCE = 0xFFFE;
constexpr unsigned TABLE_END = 0xFFFF;

// The whole file, through zlib, which reads plain files as they are.
bool read_file(const std::string& path, std::vector<std::uint8_t>& data, std::string& why_not) {
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        why_not = path + ": " + (errno ? std::strerror(errno) : "cannot be opened");
        return false;
    }
    // Read a piece at a time: a console font is a few kilobytes, the largest one allowed a megabyte.
    data.clear();
    std::uint8_t piece[READ_PIECE];
    int n = 0;
    // Stops soon after the limit is passed, so a small file that unpacks to a huge one cannot fill
    // the memory; the size check below then refuses it.
    while (data.size() <= LARGEST_FONT_FILE && (n = gzread(file, piece, sizeof piece)) > 0)
        data.insert(data.end(), piece, piece + n);
    int error = 0;
    const char* message = gzerror(file, &error);
    gzclose(file);
    if (n < 0 || (error != Z_OK && error != Z_STREAM_END)) {
        why_not = path + ": " + (message && *message ? message : "cannot be read");
        return false;
    }
    if (data.size() > LARGEST_FONT_FILE) {
        why_not = path + ": too large for a console font";
        return false;
    }
    return true;
}

}  // namespace

bool ConsoleFont::lit(unsigned char character, int x, int y) const {
    int glyph = glyph_of[character];
    if (glyph < 0 || x < 0 || x >= 8 || y < 0 || y >= height) return false;
    // A row is one byte with its leftmost pixel in the highest bit. In a font 16 high, row 3 of
    // glyph 2 is byte 2 * 16 + 3 = 35.
    return (rows[static_cast<std::size_t>(glyph * height + y)] >> (7 - x)) & 1;
}

bool load_console_font(const std::string& path, ConsoleFont& font, std::string& why_not) {
    std::vector<std::uint8_t> data;
    if (!read_file(path, data, why_not)) return false;
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        why_not = path + ": not a PSF console font";
        return false;
    }
    unsigned mode = data[2];
    int height = data[3];
    std::size_t glyphs = (mode & PSF1_HAS_512) ? 512 : 256;
    // The table starts after the 4 header bytes and the glyphs: 256 glyphs 16 high put it at 4 +
    // 4096 = 4100.
    std::size_t table = 4 + glyphs * static_cast<std::size_t>(height);
    if (height == 0 || data.size() < table) {
        why_not = path + ": the font is cut short";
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
            for (; at + 1 < data.size(); at += 2) {
                unsigned code = data[at] | (data[at + 1] << 8);
                if (code == TABLE_END) break;
                if (code == TABLE_SEQUENCE) in_sequence = true;
                // The first glyph to claim a character keeps it. Codes after a sequence mark are
                // parts of combinations, not characters the glyph shows alone, so they are passed
                // over.
                if (!in_sequence && code < 256 && loaded.glyph_of[code] < 0)
                    loaded.glyph_of[code] = static_cast<int>(glyph);
            }
            at += 2;
        }
    } else {
        for (int code = 0; code < 256; ++code) loaded.glyph_of[static_cast<std::size_t>(code)] = code;
    }
    if (loaded.glyph_of[' '] < 0 || loaded.glyph_of['0'] < 0 || loaded.glyph_of['A'] < 0) {
        why_not = path + ": the font has no glyphs for plain letters and digits";
        return false;
    }
    font = std::move(loaded);
    return true;
}
