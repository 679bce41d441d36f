// A backend shows the virtual screen and delivers what is typed.
#pragma once

#include <functional>
#include <string>

#include "core/virtual_screen.h"

enum class FrameReason { KEY, LINE, END };

// Thrown when the input has ended or the program was told to stop: the
// program unwinds to its entry, restores the screen and ends.
struct InputEnded {
    int signal = 0;  // the signal that stopped the program, 0 at end of input
};

class Backend {
public:
    // screen: the screen it shows, and where it echoes what is typed, for as long as it lives.
    explicit Backend(VirtualScreen& screen) : screen_(screen) {}
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    // Called before every read from the input itself, and once at the end.
    virtual void show(FrameReason reason) = 0;
    // The next key from the keyboard itself, without echo; throws InputEnded.
    virtual int next_key() = 0;
    // The next typed line, without its line end. The backend echoes it at the
    // console cursor as it is typed (Backspace erases), and RETURN moves the
    // cursor to column 1 of the next row; throws InputEnded.
    virtual std::string next_line() = 0;
    // Leave the screen to a program started by the command interpreter, and take it back.
    virtual void suspend() {}
    virtual void resume() {}
    // A command at work that reads nothing (a copy): the screen shows as it
    // stands, and true when Ctrl-C has been typed meanwhile. Headless frames
    // come only at reads, and a script types no Ctrl-C.
    virtual bool show_while_busy() { return false; }

    // Called whenever a key or a line has arrived, before it is handed on (the
    // voice stops then, so that it never runs behind the screen); none by default.
    void set_key_arrived_hook(std::function<void()> hook) { key_arrived_hook_ = std::move(hook); }
    void key_arrived() {
        if (key_arrived_hook_) key_arrived_hook_();
    }
    // A line typed as next_line reads it: echoed on the screen, the first key
    // typed already moving the child on.
    std::string edit_typed_line(const std::function<int()>& next_byte);

protected:
    const VirtualScreen& shown_screen() const { return screen_; }
    VirtualScreen& echo_screen() { return screen_; }

private:
    VirtualScreen& screen_;
    std::function<void()> key_arrived_hook_;
};

// Checked by backends while they wait: set by the signal handlers.
extern volatile int stop_signal;
