#include "sdk/system_memory.h"

#include <fmt/format.h>
#include <sys/sysinfo.h>

#include <charconv>
#include <string>

std::optional<std::int64_t> SystemMemory::TotalMegabytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return std::nullopt;
    const auto bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<std::int64_t>(bytes / (1024ULL * 1024ULL));
}

float SystemMemory::Gigabytes(std::int64_t megabytes) {
    // fmt ignores the locale unless asked, so the text always has a '.' that from_chars reads back.
    const std::string text = fmt::format("{:.2f}", static_cast<double>(megabytes) / 1024.0);
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
