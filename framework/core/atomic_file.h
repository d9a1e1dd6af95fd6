#pragma once
// Crash-safe file replacement: after a crash at any moment the file holds either its old or its new content in
// full, never a mix and never nothing (given a file system that keeps rename atomic, as Linux ones do).
#include <filesystem>
#include <string>
#include <string_view>

namespace fw {

// Writes `content` to a temporary file next to `file`, flushes and syncs it, renames it over `file`, then syncs
// the directory. Creates the parent directory. On failure returns false with *error naming the file and the
// reason; the temporary is removed and the old file left untouched. The temporary is named
// ".<file name>.tmp-<pid>-<n>", so nothing reading `file` itself can mistake it for the real one.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                       std::string* error);

// Deletes temporaries of `file` left behind by writers that died mid-write; returns how many. Call it only when
// no other process is writing `file`.
int RemoveLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace fw
