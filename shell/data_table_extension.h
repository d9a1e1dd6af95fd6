#pragma once
// Vostrel::DataTableExtension: loads the game's data tables by name ("UIForm", "Sound_Extra"), finding the row
// type by its class name "Vostrel.DR" + the name's first part, and parses the compound cell values that tables
// may carry (colours, vectors, rotations, rectangles). DataRowCells is the shared reader of one text row.
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "framework/core/data_table.h"
#include "framework/core/user_data.h"
#include "framework/data_table_component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel {

class DataTableExtension {
public:
    static constexpr std::string_view DataRowClassPrefixName = "Vostrel.DR";
    static constexpr std::array<char, 1> DataSplitSeparators{'\t'};
    static constexpr std::array<char, 1> DataTrimSeparators{'"'};

    // Creates the table named by `dataTableName` in `dataTable` and has it read `dataTableAssetName` with priority
    // Constant::AssetPriority::DataTableAsset; the framework's data-table load events report the end, carrying
    // `userData`. "Row" loads the unnamed table of Vostrel.DRRow, "Row_Name" the table "Name" of it. An empty
    // name, a name with two or more '_', a row class that is not registered, no component, or a table that
    // already exists loads nothing and ends as a failed load: reported (log and trace) with the table's name,
    // and a data-table failure event carrying `userData` is fired, so a caller waiting for the table stops.
    static void LoadDataTable(fw::DataTableComponent* dataTable, std::string_view dataTableName,
                              std::string dataTableAssetName, fw::UserData userData);

    // Makes the row type T loadable under its full class name ("Vostrel.DRSound"). The five row types of
    // shell/data_rows.h are registered from the start; registering a name again replaces the earlier type.
    template <class T>
    static void RegisterDataRowType(std::string className) {
        AddRowType(std::move(className), [](fw::DataTableComponent& component,
                                            std::string name) -> fw::DataTableBase* {
            return component.CreateDataTable<T>(std::move(name));
        });
    }
    static bool HasDataRowType(std::string_view className);

    // Cell parsers: one cell of comma-separated parts. Parts beyond the needed count are ignored; a missing or
    // unparsable part fails with a reason quoting the cell. Colour32 parts are decimal bytes (0..255), every
    // other part a decimal float.
    static eng::Result<eng::Color32> ParseColor32(std::string_view value);
    static eng::Result<eng::Color> ParseColor(std::string_view value);
    static eng::Result<eng::Quaternion> ParseQuaternion(std::string_view value);  // x, y, z, w
    static eng::Result<eng::Rect> ParseRect(std::string_view value);              // x, y, width, height
    static eng::Result<eng::Vector2> ParseVector2(std::string_view value);
    static eng::Result<eng::Vector3> ParseVector3(std::string_view value);
    static eng::Result<eng::Vector4> ParseVector4(std::string_view value);

private:
    using TableFactory = fw::DataTableBase* (*)(fw::DataTableComponent& component, std::string name);

    static void AddRowType(std::string className, TableFactory factory);
};

// Cell values as the text rows write them. Integers: decimal, an optional sign, surrounding white space allowed;
// out-of-range values fail. Floats: decimal (with an optional exponent), same white space and sign rules; the
// words for infinity and not-a-number fail. Booleans: the words true and false in any letter case, surrounding
// white space allowed; digits fail.
std::optional<int> ParseIntCell(std::string_view cell);
std::optional<float> ParseFloatCell(std::string_view cell);
std::optional<bool> ParseBoolCell(std::string_view cell);

// One text row split at every tab (empty cells kept, so column numbers never shift), each cell stripped of all
// its leading and trailing double quotes; quotes inside a cell and spaces around it stay. Views point into the
// line given to the constructor, which must outlive this object. The readers leave `value` alone and return
// false when the column is missing or its cell does not parse, with a detail for the table's error message
// (fw::DataRowBase::SetParseError) naming the column and the cell.
class DataRowCells {
public:
    explicit DataRowCells(std::string_view dataRowString);

    int Count() const { return static_cast<int>(m_cells.size()); }
    // Empty for a column past the end.
    std::string_view Cell(int column) const;

    [[nodiscard]] bool ReadString(int column, std::string& value) const;
    [[nodiscard]] bool ReadInt(int column, int& value) const;
    [[nodiscard]] bool ReadBool(int column, bool& value) const;
    [[nodiscard]] bool ReadFloat(int column, float& value) const;

private:
    bool Has(int column) const;
    bool Bad(int column, std::string_view expected) const;

    std::vector<std::string_view> m_cells;
};

}  // namespace Vostrel
