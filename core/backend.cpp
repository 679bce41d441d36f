#include "core/backend.h"

#include "core/headless.h"
#include "core/line_editor.h"
#include "core/virtual_screen.h"

volatile int stop_signal = 0;

namespace {
std::unique_ptr<Backend> current;
}

Backend& backend() {
    // Read before any program chose its display: headless, on a screen no program draws on.
    static VirtualScreen unchosen;
    if (!current) current = std::make_unique<HeadlessBackend>(unchosen);
    return *current;
}

void set_backend(std::unique_ptr<Backend> next) { current = std::move(next); }

void clear_backend() { current.reset(); }
