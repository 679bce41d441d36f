/*
 * Turns the virtual screen into text frames on one descriptor and reads keys and lines byte by
 * byte from another. Keys and lines share one reading routine, which watches for a stop signal; a
 * key read turns the end of input into InputEnded, while a line read leaves that decision to the
 * line editor.
 */
#include "core/headless.h"

#include <cerrno>
#include <unistd.h>

#include "core/descriptor.h"
#include "core/line_editor.h"

namespace {

const char* reason_name(FrameReason reason) {
    switch (reason) {
        case FrameReason::KEY: return "key";
        case FrameReason::LINE: return "line";
        case FrameReason::END: return "end";
    }
    return "end";
}

}  // namespace

// The whole frame laid out in one buffer of its final size, cell by cell.
std::string format_frame(const VirtualScreen& screen, int number, FrameReason reason) {
    static const char HEX[] = "0123456789abcdef";
    constexpr std::size_t ROW_BYTES = SCREEN_COLUMNS + 1;
    std::string header = "@frame " + std::to_string(number) + " " + reason_name(reason);
    if (reason == FrameReason::KEY && waits_at_cell(screen))
        header += " " + std::to_string(screen.key_cell.row) + " " + std::to_string(screen.key_cell.column);
    header += "\n";
    // Filled with line ends, so the last byte of each 81-byte row is already right and the loop
    // writes only the 80 cells. Cell (1, 0) lands at 81.
    std::string frame(header.size() + 2 * SCREEN_ROWS * ROW_BYTES, '\n');
    header.copy(frame.data(), header.size());
    char* characters = frame.data() + header.size();
    char* colors = characters + SCREEN_ROWS * ROW_BYTES;
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) {
            const Cell& cell = screen.cells[r][c];
            std::size_t at = static_cast<std::size_t>(r) * ROW_BYTES + static_cast<std::size_t>(c);
            characters[at] = cell.character;
            // Only the low four bits are shown: a color of 0x1F prints as f.
            colors[at] = cell.character == ' ' ? '.' : HEX[cell.color & 15];
        }
    return frame;
}

// When nobody reads the frames any more there is nothing to do about it.
void HeadlessBackend::show(FrameReason reason) { write_all(output_, format_frame(shown_screen(), ++frames_, reason)); }

int HeadlessBackend::read_byte() {
    for (;;) {
        if (stop_signal) throw InputEnded{stop_signal};
        unsigned char byte = 0;
        ssize_t n = ::read(input_, &byte, 1);
        if (n == 1) return byte;
        // A signal handler may have interrupted the read, so the loop goes back to test
        // stop_signal before reading again.
        if (n < 0 && errno == EINTR) continue;
        // End of file and any other read error are treated alike.
        return NO_MORE_INPUT;
    }
}

int HeadlessBackend::next_key() {
    int byte = read_byte();
    if (byte == NO_MORE_INPUT) throw InputEnded{};
    return byte;
}

std::string HeadlessBackend::next_line() {
    return edit_typed_line([this] { return read_byte(); });
}
