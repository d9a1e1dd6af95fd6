#pragma once
// Vostrel::BinaryReaderExtension: reads the compound values of the game's binary data (colours, vectors,
// rotations, rectangles, dates) from a little-endian fw::BinaryReader. Like the reader itself, every read
// throws fw::BinaryReadError when the data runs out.
#include "engine/core/math.h"
#include "framework/core/binary_reader.h"

#include <chrono>
#include <cstdint>

namespace Vostrel {

// A count of 100-nanosecond ticks.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A calendar time point in ticks (UTC, on the system clock's 1970 epoch).
using DateTime = std::chrono::sys_time<DateTimeTicks>;

class BinaryReaderExtension {
public:
    // The ticks from 0001-01-01 00:00 to the 1970 epoch; the stored form counts from year 1.
    static constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
    // The last tick of 9999-12-31, the latest stored date.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Four bytes: r, g, b, a.
    static eng::Color32 ReadColor32(fw::BinaryReader& binaryReader);
    // Four singles: r, g, b, a.
    static eng::Color ReadColor(fw::BinaryReader& binaryReader);
    // One signed 64-bit count of ticks from year 1; a count outside 0..kMaxTicks is a BinaryReadError.
    static DateTime ReadDateTime(fw::BinaryReader& binaryReader);
    // Four singles: x, y, z, w.
    static eng::Quaternion ReadQuaternion(fw::BinaryReader& binaryReader);
    // Four singles: x, y, width, height.
    static eng::Rect ReadRect(fw::BinaryReader& binaryReader);
    static eng::Vector2 ReadVector2(fw::BinaryReader& binaryReader);
    static eng::Vector3 ReadVector3(fw::BinaryReader& binaryReader);
    static eng::Vector4 ReadVector4(fw::BinaryReader& binaryReader);
};

}  // namespace Vostrel
