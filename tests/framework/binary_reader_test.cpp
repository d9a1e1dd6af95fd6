/*
 * Checks the byte layout and the error behaviour of a binary reader, fed from literal bytes or
 * from the matching writer. Some tests compare the writer's bytes with literal ones, so that a
 * mistake shared by writer and reader can't cancel out. Others read values back in the order they
 * were written, since the stream carries no type marks. Failed reads are checked for the exception
 * and, in places, for the position they leave behind.
 */
#include "framework/core/binary_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct VarintCase {
    std::int32_t value;
    Bytes encoded;
};

TEST(BinaryReaderTest, SevenBitEncodedIntsRoundTripWithTheExpectedBytes) {
    // Each byte carries seven bits, lowest group first, and its top bit says that another byte
    // follows. So 200 = 72 + 1 * 128 becomes 0x48 | 0x80 = 0xC8, then 0x01. Negative values are
    // encoded as their 32-bit pattern and take the full five bytes.
    const VarintCase cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {100, {0x64}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {std::numeric_limits<std::int32_t>::min(), {0x80, 0x80, 0x80, 0x80, 0x08}},
    };
    for (const VarintCase& c : cases) {
        SCOPED_TRACE(c.value);
        fw::BinaryWriter writer;
        writer.Write7BitEncodedInt32(c.value);
        EXPECT_EQ(writer.Bytes(), c.encoded);

        // Reads the literal bytes, not the writer's output, so decoding is checked on its own.
        fw::BinaryReader reader(c.encoded);
        EXPECT_EQ(reader.Read7BitEncodedInt32(), c.value);
        EXPECT_EQ(reader.Position(), c.encoded.size());
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(BinaryReaderTest, MalformedSevenBitEncodedIntsThrowWithTheirPosition) {
    struct BadCase {
        const char* what;
        Bytes bytes;
    };
    // Four bytes carry 28 bits, which leaves four for the fifth: 0x0F is its largest value, 0x10
    // would set bit 32, and 0x80 would call for a sixth byte.
    const BadCase cases[] = {
        {"empty", {}},
        {"truncated after one byte", {0x80}},
        {"truncated after four bytes", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"fifth byte sets bits above 32", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}},
        {"fifth byte asks for a sixth", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Two leading bytes so the reported position is the varint's, not the buffer's start.
        Bytes bytes = {0xAA, 0xBB};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        fw::BinaryReader reader(bytes);
        reader.ReadBytes(2);
        try {
            reader.Read7BitEncodedInt32();
            ADD_FAILURE() << "no error";
        } catch (const fw::BinaryReadError& e) {
            // The error names where the varint began, even when the fault shows up in its fifth
            // byte.
            EXPECT_EQ(e.Position(), 2u);
            EXPECT_NE(std::string(e.what()).find("byte 2"), std::string::npos) << e.what();
        }
    }
}

TEST(BinaryReaderTest, FixedSizeValuesAreLittleEndian) {
    fw::BinaryWriter writer;
    // The lowest byte goes first: -2 is 0xFFFE and gives FE FF, and 1.0f is 0x3F800000 and gives
    // 00 00 80 3F.
    writer.WriteInt32(0x01020304);
    writer.WriteInt16(-2);
    writer.WriteSingle(1.0f);
    writer.WriteUInt32(0xFFFFFFFFu);
    EXPECT_EQ(writer.Bytes(), (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0xFF, 0xFF, 0xFF,
                                     0xFF}));

    fw::BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32(), 0x01020304);
    EXPECT_EQ(reader.ReadInt16(), -2);
    EXPECT_EQ(reader.ReadSingle(), 1.0f);
    EXPECT_EQ(reader.ReadUInt32(), 0xFFFFFFFFu);
}

TEST(BinaryReaderTest, ValuesRoundTripThroughTheWriter) {
    fw::BinaryWriter writer;
    writer.WriteByte(0xAB);
    writer.WriteInt64(-1234567890123456789LL);
    writer.WriteInt32(std::numeric_limits<std::int32_t>::min());
    writer.WriteSingle(-3.25f);
    writer.WriteSingle(-0.0f);
    writer.WriteSingle(std::numeric_limits<float>::quiet_NaN());
    writer.WriteDouble(0.1);
    writer.WriteDouble(-std::numeric_limits<double>::infinity());

    fw::BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadInt64(), -1234567890123456789LL);
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.ReadSingle(), -3.25f);
    const float negativeZero = reader.ReadSingle();
    EXPECT_EQ(negativeZero, 0.0f);
    EXPECT_TRUE(std::signbit(negativeZero));
    // NaN is unequal even to itself, so an equality check can't test it.
    EXPECT_TRUE(std::isnan(reader.ReadSingle()));
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_EQ(reader.ReadDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(BinaryReaderTest, BooleanIsFalseOnlyForZero) {
    const Bytes bytes = {0x00, 0x01, 0x02, 0xFF};
    fw::BinaryReader reader(bytes);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_TRUE(reader.ReadBoolean());
}

TEST(BinaryReaderTest, OverrunThrowsAndDoesNotAdvance) {
    const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05};
    fw::BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt16(), 0x0201);
    // Three bytes are left and four are needed. The position must stay at 2, or the smaller reads
    // below would start in the wrong place.
    EXPECT_THROW(reader.ReadInt32(), fw::BinaryReadError);
    EXPECT_EQ(reader.Position(), 2u);
    EXPECT_THROW(reader.ReadDouble(), fw::BinaryReadError);
    EXPECT_THROW(reader.ReadBytes(4), fw::BinaryReadError);
    EXPECT_EQ(reader.ReadByte(), 0x03);
    EXPECT_EQ(reader.ReadInt16(), 0x0504);
    EXPECT_THROW(reader.ReadByte(), fw::BinaryReadError);
    EXPECT_THROW(reader.ReadBoolean(), fw::BinaryReadError);
}

TEST(BinaryReaderTest, StringsCarryASevenBitByteLength) {
    const std::string utf8 = "h\xC3\xA9llo \xE4\xB8\xAD";  // "héllo 中": 10 bytes, 7 characters
    const std::string longText(200, 'x');
    fw::BinaryWriter writer;
    writer.WriteString("");
    writer.WriteString(utf8);
    writer.WriteString(longText);
    const Bytes& bytes = writer.Bytes();
    // Each length is itself a varint: one byte for 0 and for 10, two for 200. The total is 1 + 1 +
    // 10 + 2 + 200 = 214, which puts the third string's length at index 1 + 1 + 10 = 12.
    ASSERT_EQ(bytes.size(), 1u + 1u + utf8.size() + 2u + longText.size());
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 10);
    EXPECT_EQ(bytes[12], 0xC8);
    EXPECT_EQ(bytes[13], 0x01);

    fw::BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), utf8);
    EXPECT_EQ(reader.ReadString(), longText);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(BinaryReaderTest, BadStringLengthsThrow) {
    // The first claims five bytes but has three; the second's length decodes to -1.
    const Bytes runsPastEnd = {0x05, 'a', 'b', 'c'};
    const Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'};
    for (const Bytes& bytes : {runsPastEnd, negative}) {
        fw::BinaryReader reader(bytes);
        EXPECT_THROW(reader.ReadString(), fw::BinaryReadError);
    }
}

TEST(BinaryReaderTest, SubRangeKeepsFilePositionsAndItsOwnEnd) {
    const Bytes bytes = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    // Covers indexes 2 to 4. Positions still count from the start of the whole buffer, not from
    // the start of the range.
    fw::BinaryReader reader(bytes, 2, 3);
    EXPECT_EQ(reader.Position(), 2u);
    EXPECT_EQ(reader.Remaining(), 3u);
    EXPECT_EQ(reader.ReadInt16(), 0x4030);
    EXPECT_EQ(reader.Position(), 4u);
    // The byte at 5 exists in the span but lies outside the range.
    EXPECT_THROW(reader.ReadInt16(), fw::BinaryReadError);
    EXPECT_EQ(reader.ReadByte(), 0x50);

    // 4 + 3 = 7 passes the end of the six-byte buffer, and 7 lies beyond it even for an empty
    // range. An empty range starting exactly at the end is allowed.
    EXPECT_THROW(fw::BinaryReader(bytes, 4, 3), fw::BinaryReadError);
    EXPECT_THROW(fw::BinaryReader(bytes, 7, 0), fw::BinaryReadError);
    EXPECT_NO_THROW(fw::BinaryReader(bytes, 6, 0));
}

}  // namespace
