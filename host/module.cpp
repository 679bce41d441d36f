/*
 * Finds a shared module, loads it and looks up one symbol in it. A path given by the caller is
 * used as it is; otherwise the first readable candidate wins. The caller gets both handle and
 * entry or neither, and the entry may be used only until unload_module.
 */
#include "core/text.h"
#include "core/words.h"
#include "host/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

bool readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

// The program's own directory, with its slash.
std::string program_directory() {
    char program[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    if (n <= 0) return "";
    // readlink adds no terminating zero, so the length has to come from n.
    std::string path(program, static_cast<std::size_t>(n));
    // The + 1 keeps the slash: "/opt/q/bin/prog" gives "/opt/q/bin/", ready for a file name.
    return path.substr(0, path.rfind('/') + 1);
}

// Empty when it is in none of the places.
std::string find_module(const char* file) {
    std::string beside = program_directory();
    for (const std::string& directory :
         {beside, beside + QUORVIK_MODULE_FROM_PROGRAMS + "/", std::string(QUORVIK_MODULE_DIRECTORY) + "/"})
        if (readable(directory + file)) return directory + file;
    return "";
}

}  // namespace

LoadedModule load_module(const char* file, const char* entry, const char* what, std::string& why_not,
                         const std::string& path) {
    std::string found = path.empty() ? find_module(file) : path;
    if (found.empty()) {
        why_not = format_text(_("the %s %s is neither beside the program nor in %s"), what, file,
                              QUORVIK_MODULE_DIRECTORY);
        return {};
    }
    LoadedModule module;
    // RTLD_NOW makes a missing function fail here, not at its first call; RTLD_LOCAL keeps the
    // module's symbols from resolving those of modules loaded later.
    module.handle = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module.handle) {
        // Reading dlerror clears it, so it is called once and its result kept.
        const char* error = dlerror();
        why_not = format_text(_("the %s cannot be loaded (%s)"), what, error ? error : found.c_str());
        return {};
    }
    module.entry = dlsym(module.handle, entry);
    if (!module.entry) {
        why_not = format_text(_("the %s %s is not one of this program's"), what, found.c_str());
        unload_module(module);
    }
    return module;
}

void unload_module(LoadedModule& module) {
    // Clearing the struct afterwards makes a second call harmless.
    if (module.handle) dlclose(module.handle);
    module = {};
}
