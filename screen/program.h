// A program's entry: picks the backend for standard input, runs the body, and
// restores the terminal on every way out (the end, end of input, Ctrl-C,
// SIGTERM, SIGHUP).
#pragma once

int run_program(void (*body)());
