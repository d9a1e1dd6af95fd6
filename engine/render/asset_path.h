#pragma once
// Where the renderer finds the files behind asset names: "Assets/GameMain/X" is <Application::DataPath()>/X.
// Names that could reach outside the data root are refused, so a name in a data file never opens an arbitrary file.
#include "engine/core/result.h"

#include <filesystem>
#include <string_view>

namespace eng {

inline constexpr std::string_view kAssetPrefix = "Assets/GameMain/";

// The file for an asset name. Refuses, with the reason, a name without the prefix, an empty or absolute rest,
// a ".." segment, a backslash or NUL, and an unset data root. Does not look at the disk.
[[nodiscard]] Result<std::filesystem::path> ResolveAssetPath(std::string_view assetName);

}  // namespace eng
