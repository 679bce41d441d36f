// Console fonts read from disk, gzip-compressed as Debian ships them or plain.
#include "display/picture/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t LARGEST_FONT_FILE = 1 << 20;
constexpr std::size_t READ_PIECE = 16 << 10;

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

bool load_console_font(const std::string& path, ConsoleFont& font, std::string& why_not) {
    std::vector<std::uint8_t> data;
    return read_file(path, data, why_not) && parse_console_font(data, path, font, why_not);
}
