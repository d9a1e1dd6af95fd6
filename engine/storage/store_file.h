#pragma once
// The file side of the stores that keep one JSON file each (the game's settings, the SDK's preferences):
// reading the file whole and putting a corrupt one aside. Both stores treat their file the same way, so a
// damaged file is never silently overwritten and always kept for inspection under a name that says why.
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

struct StoreFileText {
    bool exists = false;  // false: no file yet, an empty store
    std::string text;     // the whole file, when it exists
};

// Reads `file`. A missing file is not an error (exists = false). Returns why it could not be read ("it is not a
// regular file", "it could not be read", ...) or nothing on success.
[[nodiscard]] std::optional<std::string> ReadStoreFile(const std::filesystem::path& file, StoreFileText* out);

// Renames `file` to "<file>.corrupt-<unix time>", with "-2", "-3", ... appended when that name is taken, and
// returns the new path; on failure nothing, with *error saying why.
[[nodiscard]] std::optional<std::filesystem::path> MoveCorruptFileAside(const std::filesystem::path& file,
                                                                        std::string* error);

}  // namespace eng
