#pragma once
// The game's data-table row types. Each reads one row of its table, in text form (tab cells: column 0 unused,
// column 1 the id, column 2 an authors' comment, the properties from column 3 on, in the order declared) or in
// bytes form (the id and the properties in the same order, with no marker or comment field: integers 7-bit
// encoded, strings 7-bit-length-prefixed UTF-8, booleans one byte, floats 4-byte little-endian singles).
// Cells past the last used column are ignored; a missing or unparsable cell, or a truncated byte row, fails the
// row, which fails its table's load. Properties are set only by the parsers.
#include "framework/core/data_table.h"

#include <string>

namespace Vostrel {

// A row of the "Entity" table: the template of a shown entity (through AssetUtility::GetEntityAsset).
class DREntity final : public fw::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(std::string_view dataRowString, const fw::UserData& userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                      const fw::UserData& userData) override;
    void GeneratePropertyArray() {}

private:
    int m_Id = 0;
    std::string m_AssetName;
};

// A row of a "Resources" table (the loader's naming rule reaches it; the game loads none).
class DRResources final : public fw::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }

    bool ParseDataRow(std::string_view dataRowString, const fw::UserData& userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                      const fw::UserData& userData) override;
    void GeneratePropertyArray() {}

private:
    int m_Id = 0;
    std::string m_AssetName;
};

// A row of the "Scene" table.
class DRScene final : public fw::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

    bool ParseDataRow(std::string_view dataRowString, const fw::UserData& userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                      const fw::UserData& userData) override;
    void GeneratePropertyArray() {}

private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};

// A row of the "Sound" table: a sound played by id. AssetName goes through AssetUtility::GetSoundAsset;
// Volume is within the sound's group (0..1); MaxDistance is read but not used when a sound plays.
class DRSound final : public fw::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

    bool ParseDataRow(std::string_view dataRowString, const fw::UserData& userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                      const fw::UserData& userData) override;
    void GeneratePropertyArray() {}

private:
    int m_Id = 0;
    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0;
    float m_SpatialBlend = 0;
    float m_MaxDistance = 0;
};

// A row of the "UIForm" table: a form opened by id. AssetName goes through AssetUtility::GetUIFormAsset;
// UIGroupName is the UI group it opens in.
class DRUIForm final : public fw::DataRowBase {
public:
    int Id() const override { return m_Id; }
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    bool ParseDataRow(std::string_view dataRowString, const fw::UserData& userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, int startIndex, int length,
                      const fw::UserData& userData) override;
    void GeneratePropertyArray() {}

private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace Vostrel
