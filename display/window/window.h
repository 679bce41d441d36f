// Window backend: the virtual screen in a window as the EGA showed it, for
// learners who start the tutors from a desktop menu. The window itself is
// the window module, loaded only now that the window is asked for.
#pragma once

#include <memory>
#include <string>

#include "core/backend.h"

class WindowDevice;

class WindowBackend : public Backend {
public:
    // Null, with the reason in why_not, when no window can be had: no window
    // module, no display, or a console font missing from font_directory (the
    // system's console fonts when empty). The
    // module is looked for beside the program, then in the installed library
    // directory, unless its path is given.
    static std::unique_ptr<WindowBackend> open(VirtualScreen& screen, std::string& why_not,
                                               const std::string& font_directory = "",
                                               const std::string& module_path = "");
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void show(FrameReason reason) override;
    // Closing the window ends the input: both throw InputEnded then.
    int next_key() override;
    std::string next_line() override;
    void suspend() override;
    void resume() override;
    // The screen as it stands; the window's keys wait for the next read.
    bool show_while_busy() override;

    // For tests: the SDL_Window.
    void* sdl_window() const;

private:
    WindowBackend(VirtualScreen& screen, void* module, WindowDevice* device)
        : Backend(screen), module_(module), device_(device) {}
    int wait_key(bool typing);

    void* module_;  // the loaded window module
    WindowDevice* device_;
};
