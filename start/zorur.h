// ZORUR's whole entry: its command line, then the start menu.
#pragma once

int run_zorur(int argc, char** argv);
