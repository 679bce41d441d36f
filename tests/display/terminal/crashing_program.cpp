// A program that crashes as the key typed says, for the tests of what a crash
// leaves of the terminal: S a segmentation fault, A an abort, T an exception
// that nothing catches.
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "app/program.h"
#include "core/keyboard.h"
#include "core/virtual_screen.h"

namespace {

void crash_as_told(VirtualScreen& screen, Keyboard& keyboard, Voice&) {
    screen.write_console("Crash how?");
    switch (keyboard.read_key()) {
        case 'S': std::raise(SIGSEGV); break;
        case 'A': std::abort();
        case 'T': throw std::runtime_error("nobody catches this");
        default: break;
    }
}

}  // namespace

int main() { return run_program(crash_as_told); }
