// The program's own modules (the window, the voice): found beside the program,
// else in the installation it belongs to, and loaded only when asked for.
#pragma once

#include <string>

struct LoadedModule {
    void* handle = nullptr;  // for unload_module
    void* entry = nullptr;   // the module's one entry point
};

// Loads the module's file from path, or when path is empty from beside the
// program (build/bin, the diskette, an installed copy), then the program
// directory of the installation the program belongs to, then the one it was
// built for; looks up its entry point. On failure both are null and why_not
// says what went wrong, naming the module as `what` ("window module").
LoadedModule load_module(const char* file, const char* entry, const char* what, std::string& why_not,
                         const std::string& path = "");
void unload_module(LoadedModule& module);
