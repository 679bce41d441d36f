/*
 * Puts the backend's calls through to a device created by a module loaded at run time. open hands
 * both the module and the device to the backend, which releases them together. Reads go through
 * wait_key, where the device's negative codes become InputEnded exceptions, so callers receive
 * only real keys.
 */
#include "core/words.h"
#include "display/window/window.h"

#include <dlfcn.h>

#include <csignal>

#include "core/key.h"
#include "core/line_editor.h"
#include "display/window/window_device.h"
#include "host/module.h"

namespace {
constexpr std::size_t REASON_SIZE = 512;
}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(VirtualScreen& screen, std::string& why_not,
                                                   const std::string& font_directory, const std::string& module_path) {
    LoadedModule module = load_module(WINDOW_MODULE, WINDOW_MODULE_ENTRY, _("window module"), why_not, module_path);
    if (!module.entry) return nullptr;
    auto open_device = reinterpret_cast<OpenWindowDevice>(module.entry);
    // The module writes its reason into this plain buffer, cut to fit; it stays empty if nothing
    // is written.
    char reason[REASON_SIZE] = "";
    WindowDevice* device = open_device(&screen, font_directory.c_str(), reason, sizeof reason);
    if (!device) {
        why_not = reason;
        // The module has already deleted its window when it returns null, so only the module
        // itself is left to release.
        unload_module(module);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(screen, module.handle, device));
}

WindowBackend::~WindowBackend() {
    // The device's destructor is code inside the module, so it must run before dlclose may unmap
    // it.
    delete device_;
    dlclose(module_);
}

void* WindowBackend::sdl_window() const { return device_->sdl_window(); }

void WindowBackend::show(FrameReason reason) {
    if (reason == FrameReason::END) return;  // the window goes with the program
    device_->draw(false);
}

int WindowBackend::wait_key(bool typing) {
    int key = device_->wait_key(typing, stop_signal);
    switch (key) {
        case WINDOW_CLOSED: throw InputEnded{};
        case WINDOW_CTRL_C: throw InputEnded{SIGINT};  // as in the terminal
        case WINDOW_STOPPED: throw InputEnded{stop_signal};
        default: return key;
    }
}

int WindowBackend::next_key() { return wait_key(waits_at_cell(shown_screen())); }

std::string WindowBackend::next_line() {
    // Restarts the blink before the first wait, so a new line begins with the cursor visible.
    device_->start_typing();
    return edit_typed_line([this] {
        int key = wait_key(true);
        return key == Key::RETURN ? '\n' : key;
    });
}

bool WindowBackend::show_while_busy() {
    device_->draw(false);
    return false;
}

void WindowBackend::suspend() { device_->suspend(); }

void WindowBackend::resume() { device_->resume(); }
