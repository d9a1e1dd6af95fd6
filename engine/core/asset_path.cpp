/*
 * Turns an asset name into a path under a data root, or refuses it with a reason. Checks on the
 * text come first, then the joined path is normalised and compared with the root. No step touches
 * the disk, so success doesn't mean that the file exists.
 */
#include "engine/core/asset_path.h"

#include "engine/core/application.h"

#include <fmt/format.h>

namespace eng {

Result<std::filesystem::path> ResolveAssetPath(std::string_view assetName, const std::filesystem::path& root) {
    auto refuse = [&](std::string_view reason) {
        return Result<std::filesystem::path>::Fail(fmt::format("asset name '{}' is refused: {}", assetName, reason));
    };
    if (assetName.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
    if (!assetName.starts_with(kAssetPrefix)) return refuse(fmt::format("it does not start with '{}'", kAssetPrefix));
    const std::string_view rest = assetName.substr(kAssetPrefix.size());
    if (rest.empty()) return refuse("nothing follows the prefix");
    if (rest.find('\\') != std::string_view::npos) return refuse("it contains a backslash");
    if (rest.front() == '/') return refuse("the part after the prefix is an absolute path");
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. Without a further
    // slash, `slash` becomes the size and the next `start` lies past it, ending the loop.
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        if (rest.substr(start, slash - start) == "..") return refuse("it contains a '..' segment");
        start = slash + 1;
    }
    if (root.empty()) return refuse("no data root is set");

    // The checks above keep the name inside already; comparing the normal forms also covers what they miss.
    const std::filesystem::path normalRoot = root.lexically_normal();
    // Normalising drops "." segments and doubled slashes, so "a//./b" resolves like "a/b".
    std::filesystem::path resolved = (normalRoot / std::filesystem::path(rest)).lexically_normal();
    const std::filesystem::path inside = resolved.lexically_relative(normalRoot);
    if (inside.empty() || *inside.begin() == "..") return refuse("it does not name a file inside the data root");
    // A remainder of "." gets this far, since it has no ".." and resolves to the root.
    if (inside == ".") return refuse("it names the data root itself, not a file inside the data root");
    return Result<std::filesystem::path>::Ok(std::move(resolved));
}

Result<std::filesystem::path> ResolveAssetPath(std::string_view assetName) {
    // The data path is read at each call, so a changed root affects later lookups only.
    return ResolveAssetPath(assetName, Application::DataPath());
}

}  // namespace eng
