/*
 * Renders the virtual screen into an RGBA buffer for the page and serves the program's reads with
 * the page's keys. Both kinds of read go through wait_key, which redraws, waits for a key or the
 * cursor's next blink, and loops until a key comes. draw compares the screen's change counter and
 * the cursor's state with those last shown, and resume resets that memory to force a picture.
 */
#include "display/web/web.h"

#include <algorithm>
#include <cmath>

#include "core/headless.h"
#include "core/key.h"
#include "core/line_editor.h"
#include "core/virtual_screen.h"
#include "host/web_page.h"

namespace {

// As in the window.
constexpr double BLINK_MILLISECONDS = 500;
constexpr int IDLE_WAIT_MILLISECONDS = 1000;

bool load_built_in(const std::uint8_t* data, std::size_t size, const char* name, ConsoleFont& font,
                   std::string& why_not) {
    return parse_console_font(std::vector<std::uint8_t>(data, data + size), name, font, why_not);
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::open(VirtualScreen& screen, std::string& why_not) {
    std::unique_ptr<WebBackend> backend(new WebBackend(screen));
    // The || stops at the first font that fails, so why_not speaks of that one.
    if (!load_built_in(SHORT_CELL_FONT_DATA, SHORT_CELL_FONT_SIZE, SHORT_CELL_FONT, backend->short_cells_, why_not) ||
        !load_built_in(TALL_CELL_FONT_DATA, TALL_CELL_FONT_SIZE, TALL_CELL_FONT, backend->tall_cells_, why_not))
        return nullptr;
    return backend;
}

bool WebBackend::cursor_shown(bool typing) const {
    // Even half-seconds show the cursor: 0 to 499 ms gives 0, shown; 500 to 999 gives 1, hidden.
    return typing && static_cast<long>((page_now() - typing_since_) / BLINK_MILLISECONDS) % 2 == 0;
}

void WebBackend::draw(bool typing) {
    const VirtualScreen& screen = shown_screen();
    bool cursor = cursor_shown(typing);
    if (screen.changes == drawn_changes_ && cursor == drawn_cursor_) return;
    // Modes other than the two EGA ones (the -1 of the program's end) leave the picture as it was.
    if (screen.video_mode != 14 && screen.video_mode != 16) return;
    PictureGeometry geometry = picture_geometry(screen.video_mode);
    const ConsoleFont& font = geometry.cell_height == tall_cells_.height ? tall_cells_ : short_cells_;
    draw_picture(screen, geometry, font, cursor ? &screen.console_cursor : nullptr, picture_);
    rgba_.resize(picture_.size() * 4);
    for (std::size_t i = 0; i < picture_.size(); ++i) {
        // A pixel is 0xRRGGBB: 0xAA5500 becomes the bytes AA, 55, 00 and an opaque 255.
        rgba_[4 * i] = static_cast<std::uint8_t>(picture_[i] >> 16);
        rgba_[4 * i + 1] = static_cast<std::uint8_t>(picture_[i] >> 8);
        rgba_[4 * i + 2] = static_cast<std::uint8_t>(picture_[i]);
        rgba_[4 * i + 3] = 255;
    }
    page_show_picture(rgba_.data(), geometry.width, geometry.height);
    // Noted only once the picture is handed over, so a return for another video mode leaves the
    // change still to be drawn.
    drawn_changes_ = screen.changes;
    drawn_cursor_ = cursor;
}

void WebBackend::show(FrameReason reason) {
    page_set_frame(format_frame(shown_screen(), ++frames_, reason));
    draw(false);
}

int WebBackend::wait_key(bool typing) {
    for (;;) {
        draw(typing);
        int wait = IDLE_WAIT_MILLISECONDS;
        if (typing) {
            double into_phase = std::fmod(page_now() - typing_since_, BLINK_MILLISECONDS);
            // Wakes at the next blink: 1300 ms after the last key the phase is 300, so it waits
            // 200. A remainder below 1 ms would truncate to 0, hence the minimum.
            wait = std::max(1, static_cast<int>(BLINK_MILLISECONDS - into_phase));
        }
        int key = page_wait_key(wait);
        if (key == Key::NONE) continue;
        typing_since_ = page_now();
        return key;
    }
}

int WebBackend::next_key() { return wait_key(waits_at_cell(shown_screen())); }

std::string WebBackend::next_line() {
    typing_since_ = page_now();
    return edit_typed_line([this] {
        int key = wait_key(true);
        return key == Key::RETURN ? '\n' : key;
    });
}

void WebBackend::resume() {
    drawn_changes_ = ~std::uint64_t{0};
    draw(false);
}
