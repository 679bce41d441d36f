#include "screen/window.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "screen/line_editor.h"
#include "screen/window_device.h"

namespace {

constexpr std::size_t REASON_SIZE = 512;

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The program's own directory, with its slash.
std::string program_directory() {
    char program[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    if (n <= 0) return "";
    std::string path(program, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// Beside the program (build/bin, the diskette, an installed copy), then in
// the library directory of the installation the program belongs to, then in
// the one it was built for; empty when it is in none.
std::string find_window_module() {
    std::string beside = program_directory();
    for (const std::string& directory :
         {beside, beside + QUORVIK_MODULE_FROM_PROGRAMS + "/", std::string(QUORVIK_MODULE_DIRECTORY) + "/"})
        if (readable(directory + WINDOW_MODULE)) return directory + WINDOW_MODULE;
    return "";
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(std::string& why_not, const std::string& font_directory,
                                                   const std::string& module_path) {
    std::string path = module_path;
    if (path.empty()) {
        path = find_window_module();
        if (path.empty()) {
            why_not = std::string("the window module ") + WINDOW_MODULE + " is neither beside the program nor in " +
                      QUORVIK_MODULE_DIRECTORY;
            return nullptr;
        }
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        why_not = "the window module cannot be loaded (" + std::string(error ? error : path) + ")";
        return nullptr;
    }
    auto open_device = reinterpret_cast<OpenWindowDevice>(dlsym(module, WINDOW_MODULE_ENTRY));
    if (!open_device) {
        why_not = "the window module " + path + " is not one of this program's";
        dlclose(module);
        return nullptr;
    }
    char reason[REASON_SIZE] = "";
    WindowDevice* device = open_device(&virtual_screen(), font_directory.c_str(), reason, sizeof reason);
    if (!device) {
        why_not = reason;
        dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(module, device));
}

WindowBackend::~WindowBackend() {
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
        case WINDOW_CTRL_C: throw InputEnded{2};  // as in the terminal
        case WINDOW_STOPPED: throw InputEnded{stop_signal};
        default: return key;
    }
}

int WindowBackend::next_key() { return wait_key(false); }

std::string WindowBackend::next_line() {
    device_->start_typing();
    return edit_line([this] {
        int key = wait_key(true);
        return key == '\r' ? '\n' : key;
    });
}

void WindowBackend::suspend() { device_->suspend(); }

void WindowBackend::resume() { device_->resume(); }
