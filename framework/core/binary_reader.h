#pragma once
// Little-endian reading and writing of the binary data files (tables, dictionaries): fixed-size integers and
// floats, 7-bit-encoded lengths and length-prefixed UTF-8 strings. Every read is bounds-checked and throws
// BinaryReadError instead of reading past the end, so a truncated or damaged file becomes a reported failure.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A read ran past the end of its range or met a malformed value. what() names the byte position.
class BinaryReadError : public std::runtime_error {
public:
    BinaryReadError(std::size_t position, const std::string& reason);
    // Offset, within the reader's byte span, of the value that could not be read.
    std::size_t Position() const { return m_position; }

private:
    std::size_t m_position;
};

// Reads values in sequence from a byte span the caller keeps alive for the reader's lifetime.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes);
    // Reads only bytes [start, start + length) of `bytes`; positions stay offsets into the whole span, so errors
    // point into the file. Throws BinaryReadError when that range does not lie inside `bytes`.
    BinaryReader(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t length);

    std::uint8_t ReadByte();
    // 0 is false, any other byte true.
    bool ReadBoolean();
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint32_t ReadUInt32();
    // IEEE 754 single and double precision.
    float ReadSingle();
    double ReadDouble();
    // 7 bits per byte, lowest group first, high bit set while more bytes follow; at most 5 bytes, the 5th holding
    // only the top 4 bits. Negative values take all 5 bytes (their 32-bit two's complement pattern).
    std::int32_t Read7BitEncodedInt32();
    // A 7-bit-encoded byte length, then that many bytes, returned as they are (UTF-8 by convention).
    std::string ReadString();
    // The next `count` bytes, as a view into the reader's span.
    std::span<const std::uint8_t> ReadBytes(std::size_t count);

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_end - m_position; }

private:
    void Require(std::size_t count, const char* what) const;
    std::uint64_t ReadLittleEndian(std::size_t count, const char* what);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
};

// Builds the byte form BinaryReader reads; for tests and data tools.
class BinaryWriter {
public:
    void WriteByte(std::uint8_t value);
    void WriteBoolean(bool value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void Write7BitEncodedInt32(std::int32_t value);
    // A 7-bit-encoded byte length, then the bytes of `value`.
    void WriteString(std::string_view value);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    void WriteLittleEndian(std::uint64_t value, std::size_t count);

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace fw
