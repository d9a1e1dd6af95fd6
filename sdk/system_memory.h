#pragma once
// SystemMemory: the device's installed memory as the operating system reports it, and the SDK's way of writing
// it in gigabytes. Kept apart from QoUtils so the rounding can be checked with any memory size.
#include <cstdint>
#include <optional>

class SystemMemory {
public:
    // The total system memory in whole megabytes (MiB); nothing when the system does not say.
    static std::optional<std::int64_t> TotalMegabytes();
    // megabytes / 1024 written with exactly two decimals in the invariant format and read back: 5724 gives 5.59.
    static float Gigabytes(std::int64_t megabytes);
};
