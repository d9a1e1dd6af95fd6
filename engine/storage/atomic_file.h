#pragma once
// Crash-safe file replacement: after a crash at any moment the file holds either its old or its new content in
// full, never a mix and never nothing (given a file system that keeps rename atomic, as Linux ones do).
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `content` to a temporary file next to `file`, flushes and syncs it, renames it over `file`, then syncs
// the directory. Creates the parent directory. On failure returns false with *error naming the file and the
// reason; the temporary is removed and the old file left untouched. The temporary is named
// ".<file name>.tmp-<pid>-<n>", so nothing reading `file` itself can mistake it for the real one.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                       std::string* error);

// How old another process's temporary must be before it counts as left behind by a dead writer: a live writer
// replaces its temporary within moments, so one untouched this long is not being written any more.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Deletes temporaries of `file` left behind by writers that died mid-write; returns how many. A temporary is
// left behind when this process made it (its pid is in the name) and is not writing it now, or when it was last
// modified at least kStaleTemporaryAge ago; any other one may belong to a live writer and stays.
int RemoveLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace eng
