// Console fonts read from disk, gzip-compressed as Debian ships them or plain.
#include "screen/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t LARGEST_FONT_FILE = 1 << 20;

// The whole file, through zlib, which reads plain files as they are.
bool read_file(const std::string& path, std::vector<std::uint8_t>& data, std::string& why_not) {
    errno = 0;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        why_not = path + ": " + (errno ? std::strerror(errno) : "cannot be opened");
        return false;
    }
    data.assign(LARGEST_FONT_FILE + 1, 0);
    int n = gzread(file, data.data(), static_cast<unsigned>(data.size()));
    int error = 0;
    const char* message = gzerror(file, &error);
    gzclose(file);
    if (n < 0 || (error != Z_OK && error != Z_STREAM_END)) {
        why_not = path + ": " + (message && *message ? message : "cannot be read");
        return false;
    }
    if (static_cast<std::size_t>(n) > LARGEST_FONT_FILE) {
        why_not = path + ": too large for a console font";
        return false;
    }
    data.resize(static_cast<std::size_t>(n));
    return true;
}

}  // namespace

bool load_console_font(const std::string& path, ConsoleFont& font, std::string& why_not) {
    std::vector<std::uint8_t> data;
    return read_file(path, data, why_not) && parse_console_font(data, path, font, why_not);
}
