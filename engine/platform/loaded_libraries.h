#pragma once
// The shared libraries in the process, for keeping graphics drivers loaded once they are in. A GL driver is
// loaded when the first context is made and, with SDL, unloaded when the video system stops; some drivers keep
// exit handlers and one-time state that must outlive that (Mesa's llvmpipe keeps its start-up state until it
// is unloaded), so the platform keeps whatever a context brought in for the rest of the process's life.
#include <set>
#include <string>

namespace eng {

class LoadedLibraries {
public:
    // The paths of the shared libraries loaded now.
    static std::set<std::string> Paths();
    // Marks every library loaded now but not in `before` as never unloaded; returns how many it marked.
    static int KeepLoadedSince(const std::set<std::string>& before);
};

}  // namespace eng
