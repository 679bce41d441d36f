/*
 * Holds the one backend the screen code shares, making a headless one at first use if none has
 * been set.
 */
#include "screen/backend.h"

#include "screen/headless.h"
#include "screen/line_editor.h"
#include "screen/virtual_screen.h"

volatile int stop_signal = 0;

namespace {
std::unique_ptr<Backend> current;
}

Backend& backend() {
    if (!current) current = std::make_unique<HeadlessBackend>();
    return *current;
}

void set_backend(std::unique_ptr<Backend> next) { current = std::move(next); }

void clear_backend() { current.reset(); }
