#include "core/backend.h"

#include "core/headless.h"
#include "core/line_editor.h"
#include "core/virtual_screen.h"

volatile int stop_signal = 0;

namespace {
std::unique_ptr<Backend> current;
}

Backend& backend() {
    if (!current) current = std::make_unique<HeadlessBackend>(virtual_screen());
    return *current;
}

void set_backend(std::unique_ptr<Backend> next) { current = std::move(next); }

void clear_backend() { current.reset(); }
