// The window itself, behind the window backend: an SDL2 window that shows the
// virtual screen and hands out its keys. It lives in a module of its own that
// is loaded only when the window is asked for, so that terminal and headless
// runs never load SDL2 or X11. Only plain types pass between the two sides.
#pragma once

#include <cstddef>

#include "core/virtual_screen.h"

// The module's file, beside the programs or in the installed library directory.
inline constexpr const char* WINDOW_MODULE = "quorvik-window.so";
// The one symbol the module exports, an OpenWindowDevice: the window on the
// screen, drawn with the console fonts of font_directory ("" for the system's),
// or null with the reason in why_not.
inline constexpr const char* WINDOW_MODULE_ENTRY = "quorvik_open_window";

// What wait_key gives back besides a character code.
inline constexpr int WINDOW_CLOSED = -1;  // the close button, now or before
inline constexpr int WINDOW_CTRL_C = -2;  // Ctrl-C typed in the window
inline constexpr int WINDOW_STOPPED = -3; // a stop signal arrived while waiting

class WindowDevice {
public:
    virtual ~WindowDevice() = default;
    // Shows the screen as it is now; typing shows the blinking cursor at the console cursor.
    virtual void draw(bool typing) = 0;
    // Waits for the next key, showing the screen meanwhile; stop is the program's stop flag.
    virtual int wait_key(bool typing, const volatile int& stop) = 0;
    // A new line is typed: the cursor starts its blink shown.
    virtual void start_typing() = 0;
    // A program started by the command interpreter opens its own window: this one steps aside.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // For tests: the SDL_Window.
    virtual void* sdl_window() = 0;
};

using OpenWindowDevice = WindowDevice* (*)(const VirtualScreen* screen, const char* font_directory, char* why_not,
                                           std::size_t why_not_size);
