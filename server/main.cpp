// quorvik-server: the web edition and its API for a school, and the commands
// that set up its teachers, classes and pupils.
#include <string>
#include <vector>

#include "core/words.h"
#include "server/commands.h"

int main(int argc, char** argv) {
    start_words();
    return server::run_command_line({argv + 1, argv + argc});
}
