// Window backend: the virtual screen drawn in an SDL2 window as the EGA
// showed it, for learners who start the tutors from a desktop menu.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/console_font.h"
#include "screen/ega_picture.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

class WindowBackend : public Backend {
public:
    // Null, with the reason in why_not, when no window can be had: no
    // display, or a console font missing from font_directory.
    static std::unique_ptr<WindowBackend> open(std::string& why_not,
                                               const std::string& font_directory = CONSOLE_FONT_DIRECTORY);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void show(FrameReason reason) override;
    // Closing the window ends the input: both throw InputEnded then.
    int next_key() override;
    std::string next_line() override;
    // A program started by the command interpreter opens its own window: this one steps aside.
    void suspend() override;
    void resume() override;

    // For tests: the window itself, and the fonts it draws with.
    SDL_Window* sdl_window() const { return window_; }
    const ConsoleFont& font_for(const PictureGeometry& geometry) const;

private:
    WindowBackend() = default;
    void draw(bool typing);
    void take_window_events();
    void handle(const SDL_Event& event);
    int wait_key(bool typing);
    bool cursor_shown(bool typing) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* canvas_ = nullptr;  // the window's size, in one fixed pixel format
    ConsoleFont short_cells_, tall_cells_;
    PictureGeometry geometry_ = picture_geometry(14);
    int scale_ = 1;
    bool visible_ = false;
    bool closed_ = false;
    bool stale_ = true;  // the window lost its picture (exposed, resized)
    std::uint64_t drawn_changes_ = ~std::uint64_t{0};
    bool drawn_cursor_ = false;
    std::uint32_t typing_since_ = 0;  // the cursor blinks from the last key typed
    std::deque<int> keys_;           // characters of a text event not yet handed out
    std::vector<std::uint32_t> picture_;
};
