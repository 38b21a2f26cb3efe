/*
 * Tries two places for the window's shared object and hands control to the function it exports.
 * Errors are gathered along the way and printed only when neither place works.
 */
#include "main/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

#include "main/WindowEntry.h"

namespace ondrel {

int RunWindowModule(const std::string& programFolder, int argc, char** argv,
                    const std::vector<std::string>& files) {
    std::vector<const char*> paths;
    // These pointers borrow from `files`, which must stay unchanged while the window runs.
    for (const std::string& file : files) paths.push_back(file.c_str());
    const std::vector<std::string> candidates = {
        programFolder + "/lib/ondrel/" + WindowModuleName,
        programFolder + "/" + ONDREL_INSTALLED_MODULE_DIR + "/" + WindowModuleName,
    };
    std::string errors;
    for (const std::string& candidate : candidates) {
        // RTLD_NOW resolves the symbols at once, so a module with an unresolved one fails here,
        // where the next candidate can still be tried.
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors += std::string("  ") + ::dlerror() + "\n";
            continue;
        }
        auto run = reinterpret_cast<OndrelRunWindowFunction>(::dlsym(module, WindowEntryName));
        if (!run) {
            errors += "  " + candidate + ": no " + WindowEntryName + "\n";
            continue;
        }
        return run(argc, argv, paths.data(), static_cast<int>(paths.size()));
    }
    std::fprintf(stderr, "ondrel: the window is not available:\n%s", errors.c_str());
    return 1;
}

}  // namespace ondrel
