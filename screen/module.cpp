/*
 * Finds a shared library, loads it and looks up one symbol in it. The program's own directory is
 * tried before the installed one, and the caller gets either both pointers set or both null with
 * the reason in why_not.
 */
#include "screen/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

std::string beside_program(const char* file) {
    char program[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    // An empty path is not readable, so load_module goes on to the installed directory.
    if (n <= 0) return "";
    // readlink writes no terminating null, so the length has to come from n.
    std::string path(program, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + file;
}

std::string installed(const char* file) { return std::string(QUORVIK_MODULE_DIRECTORY) + "/" + file; }

}  // namespace

LoadedModule load_module(const char* file, const char* entry, const char* what, std::string& why_not) {
    std::string path = beside_program(file);
    if (!readable(path)) path = installed(file);
    if (!readable(path)) {
        why_not = std::string("the ") + what + " " + file + " is neither beside the program nor in " +
                  QUORVIK_MODULE_DIRECTORY;
        return {};
    }
    LoadedModule module;
    // RTLD_NOW makes unresolved functions fail here, not at a later call.
    module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        const char* error = dlerror();
        why_not = std::string("the ") + what + " cannot be loaded (" + (error ? error : path) + ")";
        return {};
    }
    module.entry = dlsym(module.handle, entry);
    if (!module.entry) {
        why_not = std::string("the ") + what + " " + path + " is not one of this program's";
        unload_module(module);
    }
    return module;
}

void unload_module(LoadedModule& module) {
    if (module.handle) dlclose(module.handle);
    module = {};
}
