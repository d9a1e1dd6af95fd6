#include "engine/storage/store_file.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

std::optional<std::string> ReadStoreFile(const std::filesystem::path& file, StoreFileText* out) {
    *out = {};
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";

    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return "it could not be opened for reading";
    out->text.assign(std::istreambuf_iterator<char>(stream), {});
    if (stream.bad()) return "it could not be read";
    out->exists = true;
    return std::nullopt;
}

std::optional<std::filesystem::path> MoveCorruptFileAside(const std::filesystem::path& file, std::string* error) {
    const std::string base = fmt::format("{}.corrupt-{}", file.string(), static_cast<long long>(std::time(nullptr)));
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = fmt::format("{}-{}", base, n);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        if (error) *error = fmt::format("moving it aside to '{}' failed: {}", aside.string(), ec.message());
        return std::nullopt;
    }
    return aside;
}

}  // namespace eng
