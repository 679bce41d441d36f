// Web backend: the virtual screen drawn on the page's canvas as the EGA
// showed it, keys from the page. The program's reads wait for the page
// without holding it up (the module is built with Asyncify).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/backend.h"
#include "display/picture/console_font.h"
#include "display/picture/ega_picture.h"

class WebBackend : public Backend {
public:
    // Null, with the reason in why_not, when the fonts built into the page do not load.
    static std::unique_ptr<WebBackend> open(VirtualScreen& screen, std::string& why_not);

    void show(FrameReason reason) override;
    int next_key() override;
    std::string next_line() override;
    // A program started from this one takes the canvas meanwhile.
    void resume() override;

private:
    explicit WebBackend(VirtualScreen& screen) : Backend(screen) {}
    void draw(bool typing);
    int wait_key(bool typing);
    bool cursor_shown(bool typing) const;

    ConsoleFont short_cells_, tall_cells_;
    int frames_ = 0;
    std::uint64_t drawn_changes_ = ~std::uint64_t{0};
    bool drawn_cursor_ = false;
    double typing_since_ = 0;  // the cursor blinks from the last key typed
    std::vector<std::uint32_t> picture_;
    std::vector<std::uint8_t> rgba_;
};

// The console fonts, converted into the module's data when it is built.
extern const std::uint8_t SHORT_CELL_FONT_DATA[];
extern const std::size_t SHORT_CELL_FONT_SIZE;
extern const std::uint8_t TALL_CELL_FONT_DATA[];
extern const std::size_t TALL_CELL_FONT_SIZE;
