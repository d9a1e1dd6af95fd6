#pragma once
// Where the files behind asset names are: "Assets/GameMain/X" is <data root>/X (by default Application::DataPath()).
// Names that could reach outside the data root are refused, so a name in a data file never opens an arbitrary file.
#include "engine/core/result.h"

#include <filesystem>
#include <string_view>

namespace eng {

inline constexpr std::string_view kAssetPrefix = "Assets/GameMain/";

// The file for an asset name below `root`. Refuses, with the reason, a name without the prefix, an empty or
// absolute rest, a ".." segment, a backslash or NUL, a name that would name the root itself, and an empty root.
// Does not look at the disk.
[[nodiscard]] Result<std::filesystem::path> ResolveAssetPath(std::string_view assetName,
                                                             const std::filesystem::path& root);
// The same below Application::DataPath().
[[nodiscard]] Result<std::filesystem::path> ResolveAssetPath(std::string_view assetName);

}  // namespace eng
