// The page's one WebAssembly: every program of the product, each run by the
// name the page starts it under (its argv[0]), so that the code they share is
// fetched and compiled once. Each run is an instance of its own, as a process.
#include <cstdio>
#include <string_view>

#include "addition/addition.h"
#include "division/division.h"
#include "multiplication/multiplication.h"
#include "shell/tutor_program.h"
#include "start/zorur.h"
#include "subtraction/subtraction.h"

int main(int argc, char** argv) {
    std::string_view name = argc > 0 ? argv[0] : "";
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name == "zorur") return run_zorur(argc, argv);
    for (const shell::Tutor* tutor : {&addition::ADDITION_TUTOR, &subtraction::SUBTRACTION_TUTOR,
                                      &multiplication::MULTIPLICATION_TUTOR, &division::DIVISION_TUTOR})
        if (name == tutor->operation.name) return run_tutor_program(argc, argv, *tutor);
    std::fprintf(stderr, "quorvik: no program named %.*s\n", static_cast<int>(name.size()), name.data());
    return 127;
}
