/*
 * Writes raw values with fw::BinaryWriter and reads them back through BinaryReaderExtension, which
 * puts colours, vectors, rectangles, quaternions and date-times together from a fw::BinaryReader.
 * Each read continues where the last one stopped, so the writes and the reads must stay in the
 * same order. Out-of-range date-times and data that ends too early must both raise
 * fw::BinaryReadError.
 */
#include "shell/binary_reader_extension.h"

#include <gtest/gtest.h>

#include <chrono>

namespace binary_reader_extension_test {

using Vostrel::BinaryReaderExtension;

TEST(BinaryReaderExtension, ReadsEachValueInFileOrder) {
    // Every number differs from the others, so two swapped components or reads would show. The
    // floats are stored and read without conversion, so exact comparison works even for 0.1f.
    fw::BinaryWriter writer;
    for (std::uint8_t b : {10, 20, 30, 40}) writer.WriteByte(b);
    for (float f : {0.1f, 0.2f, 0.3f, 0.4f}) writer.WriteSingle(f);  // colour
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) writer.WriteSingle(f);  // quaternion x, y, z, w
    for (float f : {5.0f, 6.0f, 7.0f, 8.0f}) writer.WriteSingle(f);  // rect
    for (float f : {9.0f, 10.0f}) writer.WriteSingle(f);
    for (float f : {11.0f, 12.0f, 13.0f}) writer.WriteSingle(f);
    for (float f : {14.0f, 15.0f, 16.0f, 17.0f}) writer.WriteSingle(f);

    fw::BinaryReader reader(writer.Bytes());
    EXPECT_EQ(BinaryReaderExtension::ReadColor32(reader), (eng::Color32{10, 20, 30, 40}));
    EXPECT_EQ(BinaryReaderExtension::ReadColor(reader), (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    const eng::Quaternion q = BinaryReaderExtension::ReadQuaternion(reader);
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.y, 2.0f);
    EXPECT_EQ(q.z, 3.0f);
    EXPECT_EQ(q.w, 4.0f);
    EXPECT_EQ(BinaryReaderExtension::ReadRect(reader), (eng::Rect{5.0f, 6.0f, 7.0f, 8.0f}));
    EXPECT_EQ(BinaryReaderExtension::ReadVector2(reader), (eng::Vector2{9.0f, 10.0f}));
    EXPECT_EQ(BinaryReaderExtension::ReadVector3(reader), (eng::Vector3{11.0f, 12.0f, 13.0f}));
    EXPECT_EQ(BinaryReaderExtension::ReadVector4(reader), (eng::Vector4{14.0f, 15.0f, 16.0f, 17.0f}));
    // Four bytes and 21 floats make 88 bytes; none left over means no read took too few.
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(BinaryReaderExtension, DateTimeCountsTicksFromYearOne) {
    using namespace std::chrono;
    // One tick is 100 ns.
    const std::int64_t ticksPerSecond = 10'000'000;
    fw::BinaryWriter writer;
    writer.WriteInt64(0);
    // 1,577,836,800 is the number of seconds from 1970 to the start of 2020. The 5 extra ticks,
    // 500 ns, would be lost if the conversion rounded to a coarser unit.
    writer.WriteInt64(BinaryReaderExtension::kTicksAtUnixEpoch + 1'577'836'800 * ticksPerSecond + 5);
    // This value and the next lie one tick outside the range at either end; both must be refused
    // rather than turned into a date.
    writer.WriteInt64(-1);
    writer.WriteInt64(BinaryReaderExtension::kMaxTicks + 1);

    fw::BinaryReader reader(writer.Bytes());
    const Vostrel::DateTime yearOne = BinaryReaderExtension::ReadDateTime(reader);
    EXPECT_EQ(floor<days>(yearOne), sys_days{year{1} / January / 1});
    const Vostrel::DateTime newYear2020 = BinaryReaderExtension::ReadDateTime(reader);
    EXPECT_EQ(newYear2020, sys_days{year{2020} / January / 1} + Vostrel::DateTimeTicks{5});
    EXPECT_THROW(BinaryReaderExtension::ReadDateTime(reader), fw::BinaryReadError);
    EXPECT_THROW(BinaryReaderExtension::ReadDateTime(reader), fw::BinaryReadError);
}

TEST(BinaryReaderExtension, ShortDataThrowsTheReadersError) {
    fw::BinaryWriter writer;
    // Three floats give 12 bytes where a Vector4 needs 16. The slices below are each one byte
    // short: 3 of 4 for the colour, 7 of 8 for the date-time.
    for (float f : {1.0f, 2.0f, 3.0f}) writer.WriteSingle(f);
    fw::BinaryReader vector4(writer.Bytes());
    EXPECT_THROW(BinaryReaderExtension::ReadVector4(vector4), fw::BinaryReadError);
    fw::BinaryReader color32(std::span(writer.Bytes()).first(3));
    EXPECT_THROW(BinaryReaderExtension::ReadColor32(color32), fw::BinaryReadError);
    fw::BinaryReader dateTime(std::span(writer.Bytes()).first(7));
    EXPECT_THROW(BinaryReaderExtension::ReadDateTime(dateTime), fw::BinaryReadError);
}

}  // namespace binary_reader_extension_test
