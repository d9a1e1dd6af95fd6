#include "framework/core/binary_reader.h"

#include <fmt/format.h>

#include <bit>

namespace fw {

namespace {

constexpr int kMaxVarintBytes = 5;
// The 5th byte of a 32-bit varint carries bits 28..31 only.
constexpr std::uint8_t kLastVarintByteMask = 0x0F;

}  // namespace

BinaryReadError::BinaryReadError(std::size_t position, const std::string& reason)
    : std::runtime_error(fmt::format("binary read error at byte {}: {}", position, reason)), m_position(position) {}

BinaryReader::BinaryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes), m_end(bytes.size()) {}

BinaryReader::BinaryReader(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t length)
    : m_bytes(bytes), m_position(start), m_end(start + length) {
    if (start > bytes.size() || length > bytes.size() - start) {
        throw BinaryReadError(start, fmt::format("range of {} bytes from byte {} lies outside the {} bytes available",
                                                 length, start, bytes.size()));
    }
}

void BinaryReader::Require(std::size_t count, const char* what) const {
    if (count > Remaining()) {
        throw BinaryReadError(m_position,
                              fmt::format("{} needs {} bytes but only {} remain", what, count, Remaining()));
    }
}

std::uint64_t BinaryReader::ReadLittleEndian(std::size_t count, const char* what) {
    Require(count, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(m_bytes[m_position + i]) << (8 * i);
    }
    m_position += count;
    return value;
}

std::uint8_t BinaryReader::ReadByte() {
    return static_cast<std::uint8_t>(ReadLittleEndian(1, "byte"));
}

bool BinaryReader::ReadBoolean() {
    return ReadLittleEndian(1, "boolean") != 0;
}

std::int16_t BinaryReader::ReadInt16() {
    return static_cast<std::int16_t>(ReadLittleEndian(2, "int16"));
}

std::int32_t BinaryReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadLittleEndian(4, "int32"));
}

std::int64_t BinaryReader::ReadInt64() {
    return static_cast<std::int64_t>(ReadLittleEndian(8, "int64"));
}

std::uint32_t BinaryReader::ReadUInt32() {
    return static_cast<std::uint32_t>(ReadLittleEndian(4, "uint32"));
}

float BinaryReader::ReadSingle() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4, "single")));
}

double BinaryReader::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian(8, "double"));
}

std::int32_t BinaryReader::Read7BitEncodedInt32() {
    const std::size_t start = m_position;
    std::uint32_t value = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        if (Remaining() == 0) {
            throw BinaryReadError(start, fmt::format("7-bit-encoded int is truncated after {} bytes", i));
        }
        const std::uint8_t byte = m_bytes[m_position++];
        if (i == kMaxVarintBytes - 1 && byte > kLastVarintByteMask) {
            throw BinaryReadError(start, fmt::format("7-bit-encoded int does not fit in 32 bits (5th byte 0x{:02X})",
                                                     byte));
        }
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    // Unreachable: the 5th byte either ends the value or was refused above.
    throw BinaryReadError(start, "7-bit-encoded int is too long");
}

std::string BinaryReader::ReadString() {
    const std::size_t start = m_position;
    const std::int32_t length = Read7BitEncodedInt32();
    if (length < 0) throw BinaryReadError(start, fmt::format("string length {} is negative", length));
    const auto bytes = ReadBytes(static_cast<std::size_t>(length));
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::span<const std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    Require(count, "byte run");
    const auto bytes = m_bytes.subspan(m_position, count);
    m_position += count;
    return bytes;
}

void BinaryWriter::WriteLittleEndian(std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteByte(std::uint8_t value) {
    m_bytes.push_back(value);
}

void BinaryWriter::WriteBoolean(bool value) {
    m_bytes.push_back(value ? 1 : 0);
}

void BinaryWriter::WriteInt16(std::int16_t value) {
    WriteLittleEndian(static_cast<std::uint16_t>(value), 2);
}

void BinaryWriter::WriteInt32(std::int32_t value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::WriteInt64(std::int64_t value) {
    WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    WriteLittleEndian(value, 4);
}

void BinaryWriter::WriteSingle(float value) {
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void BinaryWriter::Write7BitEncodedInt32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    while (bits >= 0x80) {
        m_bytes.push_back(static_cast<std::uint8_t>(bits | 0x80));
        bits >>= 7;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(bits));
}

void BinaryWriter::WriteString(std::string_view value) {
    Write7BitEncodedInt32(static_cast<std::int32_t>(value.size()));
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace fw
