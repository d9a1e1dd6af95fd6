/*
 * Lists the process's shared libraries through the dynamic linker and pins those that an earlier
 * snapshot lacks. The caller takes Paths() first, lets the loading happen, then hands that set to
 * KeepLoadedSince().
 */
#include "engine/platform/loaded_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace eng {

std::set<std::string> LoadedLibraries::Paths() {
    std::set<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            // The main program is reported with an empty name, so it is left out.
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

int LoadedLibraries::KeepLoadedSince(const std::set<std::string>& before) {
    int kept = 0;
    for (const std::string& path : Paths()) {
        if (before.contains(path)) continue;
        // RTLD_NOLOAD only takes another reference to the loaded library; RTLD_NODELETE makes it permanent.
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) ++kept;
    }
    return kept;
}

}  // namespace eng
