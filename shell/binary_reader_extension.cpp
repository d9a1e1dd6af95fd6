/*
 * Reads compound values one part at a time, each call moving the shared reader forward. The order
 * of the reads is the file format, so reordering them would change what existing data means. If a
 * read throws, no partly filled value is returned.
 */
#include "shell/binary_reader_extension.h"

#include <fmt/format.h>

namespace Vostrel {

// Each part is read into a named local first, so the file order stays explicit whatever order a constructor takes
// its arguments in (glm's quaternion takes w first).

eng::Color32 BinaryReaderExtension::ReadColor32(fw::BinaryReader& binaryReader) {
    // Takes 4 bytes in all, while ReadColor takes 16 for the same four channels. Using one in
    // place of the other would shift everything read after it.
    const std::uint8_t r = binaryReader.ReadByte();
    const std::uint8_t g = binaryReader.ReadByte();
    const std::uint8_t b = binaryReader.ReadByte();
    const std::uint8_t a = binaryReader.ReadByte();
    return eng::Color32{r, g, b, a};
}

eng::Color BinaryReaderExtension::ReadColor(fw::BinaryReader& binaryReader) {
    const float r = binaryReader.ReadSingle();
    const float g = binaryReader.ReadSingle();
    const float b = binaryReader.ReadSingle();
    const float a = binaryReader.ReadSingle();
    return eng::Color{r, g, b, a};
}

DateTime BinaryReaderExtension::ReadDateTime(fw::BinaryReader& binaryReader) {
    // Taken before the read moves the reader on, so the error names where the date begins and not
    // where it ends.
    const std::size_t position = binaryReader.Position();
    const std::int64_t ticks = binaryReader.ReadInt64();
    // The check also keeps the subtraction below within 64 bits, since it runs only for counts
    // from 0 to kMaxTicks.
    if (ticks < 0 || ticks > kMaxTicks) {
        throw fw::BinaryReadError(position, fmt::format("{} is not a date's tick count", ticks));
    }
    // Moves the zero point from year 1 to 1970: a stored 621355968000000000 becomes 0, and
    // 864000000000 ticks more is 1970-01-02. Earlier dates become negative.
    return DateTime(DateTimeTicks(ticks - kTicksAtUnixEpoch));
}

eng::Quaternion BinaryReaderExtension::ReadQuaternion(fw::BinaryReader& binaryReader) {
    // Stored with w last; the names carry each part to its place in the constructor call below.
    const float x = binaryReader.ReadSingle();
    const float y = binaryReader.ReadSingle();
    const float z = binaryReader.ReadSingle();
    const float w = binaryReader.ReadSingle();
    return eng::Quaternion{w, x, y, z};  // glm takes w first
}

eng::Rect BinaryReaderExtension::ReadRect(fw::BinaryReader& binaryReader) {
    const float x = binaryReader.ReadSingle();
    const float y = binaryReader.ReadSingle();
    const float width = binaryReader.ReadSingle();
    const float height = binaryReader.ReadSingle();
    // The last two parts are a size and not a second corner: 10, 20, 30, 40 reaches to 40, 60.
    return eng::Rect{x, y, width, height};
}

eng::Vector2 BinaryReaderExtension::ReadVector2(fw::BinaryReader& binaryReader) {
    const float x = binaryReader.ReadSingle();
    const float y = binaryReader.ReadSingle();
    return eng::Vector2{x, y};
}

eng::Vector3 BinaryReaderExtension::ReadVector3(fw::BinaryReader& binaryReader) {
    const float x = binaryReader.ReadSingle();
    const float y = binaryReader.ReadSingle();
    const float z = binaryReader.ReadSingle();
    return eng::Vector3{x, y, z};
}

eng::Vector4 BinaryReaderExtension::ReadVector4(fw::BinaryReader& binaryReader) {
    const float x = binaryReader.ReadSingle();
    const float y = binaryReader.ReadSingle();
    const float z = binaryReader.ReadSingle();
    const float w = binaryReader.ReadSingle();
    // w stays last here, unlike in the quaternion, although both are stored in the same order.
    return eng::Vector4{x, y, z, w};
}

}  // namespace Vostrel
