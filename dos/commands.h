// The small built-in command interpreter that run_command hands its lines to.
#pragma once

#include <string_view>

class Keyboard;
class Printer;
struct VirtualScreen;

// Runs one command line and waits for it to end; the result is not reported.
// What it shows lands on the screen it is handed, at the console cursor;
// what it reads comes from the keyboard, and PRN and LPT1 are the printer.
// An unknown verb gets "Bad command or file name".
void run_command(VirtualScreen& screen, Keyboard& keyboard, Printer& printer, std::string_view line);
