// The program's own modules (the voice, the window): found beside the program,
// else in the installed library directory, and loaded only when asked for.
#pragma once

#include <string>

struct LoadedModule {
    void* handle = nullptr;  // for unload_module
    void* entry = nullptr;   // the module's one entry point
};

// Loads the module's file and looks up its entry point; on failure both are
// null and why_not says what went wrong, naming the module as `what`.
LoadedModule load_module(const char* file, const char* entry, const char* what, std::string& why_not);
void unload_module(LoadedModule& module);
