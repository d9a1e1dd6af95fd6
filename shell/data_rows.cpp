/*
 * Fills the game's table rows from either a text line or a range of a byte buffer. The text
 * parsers split the line with DataRowCells and chain its readers with &&, so the first cell that
 * fails ends the row and leaves its reason as the parse error. The byte parsers pass a lambda to
 * ReadBinaryRow, which turns a reader exception into the same kind of failure. Both forms depend
 * on field order alone, so a new property must go in the same place in both parsers of its type.
 */
#include "shell/data_rows.h"

#include "framework/core/binary_reader.h"
#include "shell/data_table_extension.h"

#include <fmt/format.h>

namespace Vostrel {
namespace {

// These columns apply to text rows only; the byte parsers start straight at the id.
constexpr int kIdColumn = 1;
constexpr int kFirstPropertyColumn = 3;

// Runs `read` over the row's bytes; a read past the row's end fails the row instead of throwing.
template <class Read>
bool ReadBinaryRow(std::span<const std::uint8_t> bytes, int startIndex, int length, Read read) {
    // Checked before the casts below, because a negative int turns into a huge std::size_t: -1
    // would become the largest offset there is.
    if (startIndex < 0 || length < 0) {
        fw::DataRowBase::SetParseError(fmt::format("bad row range (start {}, length {})", startIndex, length));
        return false;
    }
    // Only BinaryReadError is turned into a failed row; other exceptions pass through to the
    // caller. Fields read before the throw keep their new values, so a failed row may be partly
    // filled.
    try {
        fw::BinaryReader reader(bytes, static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length));
        read(reader);
        return true;
    } catch (const fw::BinaryReadError& e) {
        fw::DataRowBase::SetParseError(e.what());
        return false;
    }
}

}  // namespace

bool DREntity::ParseDataRow(std::string_view dataRowString, const fw::UserData&) {
    const DataRowCells cells(dataRowString);
    // An empty name cell is accepted; only a missing column makes ReadString fail.
    return cells.ReadInt(kIdColumn, m_Id) && cells.ReadString(kFirstPropertyColumn, m_AssetName);
}

bool DREntity::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                            const fw::UserData&) {
    return ReadBinaryRow(dataRowBytes, startIndex, length, [this](fw::BinaryReader& reader) {
        m_Id = reader.Read7BitEncodedInt32();
        m_AssetName = reader.ReadString();
    });
}

bool DRResources::ParseDataRow(std::string_view dataRowString, const fw::UserData&) {
    const DataRowCells cells(dataRowString);
    return cells.ReadInt(kIdColumn, m_Id) && cells.ReadString(kFirstPropertyColumn, m_AssetName);
}

bool DRResources::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                               const fw::UserData&) {
    return ReadBinaryRow(dataRowBytes, startIndex, length, [this](fw::BinaryReader& reader) {
        m_Id = reader.Read7BitEncodedInt32();
        m_AssetName = reader.ReadString();
    });
}

bool DRScene::ParseDataRow(std::string_view dataRowString, const fw::UserData&) {
    const DataRowCells cells(dataRowString);
    int column = kFirstPropertyColumn;
    // && finishes its left side before starting the right, so the column++ steps are well ordered:
    // the name reads column 3 and the music id column 4.
    return cells.ReadInt(kIdColumn, m_Id) && cells.ReadString(column++, m_AssetName) &&
           cells.ReadInt(column++, m_BackgroundMusicId);
}

bool DRScene::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                           const fw::UserData&) {
    return ReadBinaryRow(dataRowBytes, startIndex, length, [this](fw::BinaryReader& reader) {
        m_Id = reader.Read7BitEncodedInt32();
        m_AssetName = reader.ReadString();
        m_BackgroundMusicId = reader.Read7BitEncodedInt32();
    });
}

bool DRSound::ParseDataRow(std::string_view dataRowString, const fw::UserData&) {
    const DataRowCells cells(dataRowString);
    int column = kFirstPropertyColumn;
    // The name is column 3, priority 4, loop 5, volume 6, spatial blend 7 and maximum distance 8,
    // so a row needs at least nine cells, counting column 0.
    return cells.ReadInt(kIdColumn, m_Id) && cells.ReadString(column++, m_AssetName) &&
           cells.ReadInt(column++, m_Priority) && cells.ReadBool(column++, m_Loop) &&
           cells.ReadFloat(column++, m_Volume) && cells.ReadFloat(column++, m_SpatialBlend) &&
           cells.ReadFloat(column++, m_MaxDistance);
}

bool DRSound::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                           const fw::UserData&) {
    return ReadBinaryRow(dataRowBytes, startIndex, length, [this](fw::BinaryReader& reader) {
        m_Id = reader.Read7BitEncodedInt32();
        m_AssetName = reader.ReadString();
        m_Priority = reader.Read7BitEncodedInt32();
        m_Loop = reader.ReadBoolean();
        m_Volume = reader.ReadSingle();
        m_SpatialBlend = reader.ReadSingle();
        m_MaxDistance = reader.ReadSingle();
    });
}

bool DRUIForm::ParseDataRow(std::string_view dataRowString, const fw::UserData&) {
    const DataRowCells cells(dataRowString);
    int column = kFirstPropertyColumn;
    // The name is column 3, the group 4 and the two flags 5 and 6. A row of six cells ends at
    // column 5 and fails on the last flag.
    return cells.ReadInt(kIdColumn, m_Id) && cells.ReadString(column++, m_AssetName) &&
           cells.ReadString(column++, m_UIGroupName) && cells.ReadBool(column++, m_AllowMultiInstance) &&
           cells.ReadBool(column++, m_PauseCoveredUIForm);
}

bool DRUIForm::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                            const fw::UserData&) {
    return ReadBinaryRow(dataRowBytes, startIndex, length, [this](fw::BinaryReader& reader) {
        m_Id = reader.Read7BitEncodedInt32();
        m_AssetName = reader.ReadString();
        m_UIGroupName = reader.ReadString();
        m_AllowMultiInstance = reader.ReadBoolean();
        m_PauseCoveredUIForm = reader.ReadBoolean();
    });
}

}  // namespace Vostrel
