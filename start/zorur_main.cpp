/*
 * Passes the command line to run_zorur and returns its result as the exit status.
 */
#include "start/zorur.h"

int main(int argc, char** argv) { return run_zorur(argc, argv); }
