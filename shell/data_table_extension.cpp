/*
 * Finds the row type for a table name, creates the table and starts its read, and parses the text
 * that cells hold. LoadDataTable looks the type up in one registry shared by all callers, so a row
 * type must be registered before a table of it is loaded. The scalar cell parsers serve two users:
 * DataRowCells, which records a parse error and returns false, and the compound value parsers,
 * which return an eng::Result carrying the reason.
 */
#include "shell/data_table_extension.h"

#include "engine/core/text.h"

#include "engine/core/log.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "shell/constant.h"
#include "shell/data_rows.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

namespace Vostrel {
namespace {

using RowTypes = std::map<std::string, fw::DataTableBase* (*)(fw::DataTableComponent&, std::string), std::less<>>;

// Gives each row type a plain function of the same signature, so the registry can pick at run time
// a type that the template needs at compile time.
template <class T>
fw::DataTableBase* CreateTable(fw::DataTableComponent& component, std::string name) {
    return component.CreateDataTable<T>(std::move(name));
}

// The map is built on first use, so a registration made during static initialisation still finds
// it ready. Its std::less<> ordering allows a lookup by string_view without building a
// std::string.
RowTypes& Registry() {
    static RowTypes types = {
        {"Vostrel.DREntity", &CreateTable<DREntity>},   {"Vostrel.DRResources", &CreateTable<DRResources>},
        {"Vostrel.DRScene", &CreateTable<DRScene>},     {"Vostrel.DRSound", &CreateTable<DRSound>},
        {"Vostrel.DRUIForm", &CreateTable<DRUIForm>},
    };
    return types;
}

// White space trimmed and one leading '+' dropped; a second sign after it is left for the number parser to refuse.
std::string_view NumberText(std::string_view cell) {
    std::string_view text = eng::TrimSpace(cell);
    // std::from_chars takes no leading plus, so "+5" becomes "5". A lone "+" is kept, so it fails
    // as a sign without digits.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Returns at least one part: an empty value gives one empty part, and "1,,2" gives "1", "" and
// "2". The parts are views into the value and must not outlive it.
std::vector<std::string_view> SplitParts(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        parts.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// Parses the first `N` comma-separated parts of `value` with `parse`; the rest are ignored.
template <std::size_t N, class Part, class Parse>
eng::Result<std::array<Part, N>> ParseParts(std::string_view value, std::string_view kind, std::string_view names,
                                            Parse parse) {
    const std::vector<std::string_view> parts = SplitParts(value);
    // `kind` and `names` only feed the messages: "1,2" read as a Vector3 fails with "'1,2' has 2
    // part(s); a Vector3 needs 3 (x,y,z)".
    if (parts.size() < N) {
        return eng::Result<std::array<Part, N>>::Fail(fmt::format("'{}' has {} part(s); a {} needs {} ({})", value,
                                                                  parts.size(), kind, N, names));
    }
    std::array<Part, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<Part> part = parse(parts[i]);
        // One bad part fails the whole value. The message counts from 1, so "1,x,3" blames part 2.
        if (!part) {
            return eng::Result<std::array<Part, N>>::Fail(
                fmt::format("'{}': part {} ('{}') of a {} does not parse", value, i + 1, parts[i], kind));
        }
        out[i] = *part;
    }
    return eng::Result<std::array<Part, N>>::Ok(out);
}

template <std::size_t N>
eng::Result<std::array<float, N>> ParseFloats(std::string_view value, std::string_view kind, std::string_view names) {
    return ParseParts<N, float>(value, kind, names, ParseFloatCell);
}

// Passes a failure on with its reason unchanged, and calls `make` only when there are parts to
// build from.
template <class T, class Parts, class Make>
eng::Result<T> Convert(const eng::Result<Parts>& parts, Make make) {
    if (!parts) return eng::Result<T>::Fail(parts.Error());
    return eng::Result<T>::Ok(make(parts.Value()));
}

}  // namespace

void DataTableExtension::LoadDataTable(fw::DataTableComponent* dataTable, std::string_view dataTableName,
                                       std::string dataTableAssetName, fw::UserData userData) {
    // A refused load still ends, as a failed one, so whoever waits for the table hears of it.
    auto refuse = [&](const std::string& reason) {
        fw::ReportAssetFailure(dataTableAssetName, reason);
        // With no event component the failure is still reported, but no event is fired.
        if (auto* events = fw::Framework::GetComponent<fw::EventComponent>()) {
            // This moves userData out, so refuse must run at most once per load; each call below
            // returns straight away.
            events->Fire(fw::UserData(static_cast<const void*>(dataTable)),
                         fw::LoadDataTableFailureEventArgs::Create(dataTableAssetName, reason, std::move(userData)));
        }
    };
    if (dataTableName.empty()) return refuse("the data table's name is empty");
    // "Sound_Extra" splits at index 5 into the row part "Sound", giving class "Vostrel.DRSound",
    // and the table name "Extra".
    const std::size_t underscore = dataTableName.find('_');
    if (underscore != std::string_view::npos && dataTableName.find('_', underscore + 1) != std::string_view::npos) {
        return refuse(fmt::format("data table '{}': a table name has at most one '_'", dataTableName));
    }
    // Without an underscore the length is npos, so substr takes the whole name.
    const std::string_view rowPart = dataTableName.substr(0, underscore);
    const std::string className = fmt::format("{}{}", DataRowClassPrefixName, rowPart);
    const auto type = Registry().find(className);
    if (type == Registry().end()) {
        return refuse(fmt::format("data table '{}': there is no row type '{}'", dataTableName, className));
    }
    // Must come before the factory call, which dereferences the pointer.
    if (!dataTable) return refuse(fmt::format("data table '{}': there is no data-table component", dataTableName));
    // A trailing underscore also gives an empty table name, so "Sound_" names the same table as
    // "Sound".
    std::string tableName =
        underscore == std::string_view::npos ? std::string() : std::string(dataTableName.substr(underscore + 1));
    // A null result is taken to mean that the table already exists. The table is created before
    // the read starts, so it is there while its data is still loading.
    fw::DataTableBase* table = type->second(*dataTable, std::move(tableName));
    if (!table) return refuse(fmt::format("data table '{}' already exists", dataTableName));
    dataTable->ReadData(*table, std::move(dataTableAssetName), Constant::AssetPriority::DataTableAsset,
                        std::move(userData));
}

bool DataTableExtension::HasDataRowType(std::string_view className) {
    return Registry().find(className) != Registry().end();
}

// A replacement affects later loads only, since the factory is consulted just when a table is
// created.
void DataTableExtension::AddRowType(std::string className, TableFactory factory) {
    Registry().insert_or_assign(std::move(className), factory);
}

eng::Result<eng::Color32> DataTableExtension::ParseColor32(std::string_view value) {
    // Parsed as an int and range-checked before the cast; otherwise 256 would wrap to 0 instead of
    // failing.
    const auto byte = [](std::string_view part) -> std::optional<std::uint8_t> {
        const std::optional<int> number = ParseIntCell(part);
        if (!number || *number < 0 || *number > 255) return std::nullopt;
        return static_cast<std::uint8_t>(*number);
    };
    return Convert<eng::Color32>(ParseParts<4, std::uint8_t>(value, "Color32", "r,g,b,a", byte),
                                 [](const auto& p) { return eng::Color32{p[0], p[1], p[2], p[3]}; });
}

eng::Result<eng::Color> DataTableExtension::ParseColor(std::string_view value) {
    return Convert<eng::Color>(ParseFloats<4>(value, "Color", "r,g,b,a"),
                               [](const auto& p) { return eng::Color{p[0], p[1], p[2], p[3]}; });
}

// The cell "0,0,0,1" is the identity rotation: its last part, p[3], is w and goes to the front.
eng::Result<eng::Quaternion> DataTableExtension::ParseQuaternion(std::string_view value) {
    // glm's quaternion constructor takes w first.
    return Convert<eng::Quaternion>(ParseFloats<4>(value, "Quaternion", "x,y,z,w"),
                                    [](const auto& p) { return eng::Quaternion{p[3], p[0], p[1], p[2]}; });
}

eng::Result<eng::Rect> DataTableExtension::ParseRect(std::string_view value) {
    return Convert<eng::Rect>(ParseFloats<4>(value, "Rect", "x,y,width,height"),
                              [](const auto& p) { return eng::Rect{p[0], p[1], p[2], p[3]}; });
}

eng::Result<eng::Vector2> DataTableExtension::ParseVector2(std::string_view value) {
    return Convert<eng::Vector2>(ParseFloats<2>(value, "Vector2", "x,y"),
                                 [](const auto& p) { return eng::Vector2{p[0], p[1]}; });
}

eng::Result<eng::Vector3> DataTableExtension::ParseVector3(std::string_view value) {
    return Convert<eng::Vector3>(ParseFloats<3>(value, "Vector3", "x,y,z"),
                                 [](const auto& p) { return eng::Vector3{p[0], p[1], p[2]}; });
}

eng::Result<eng::Vector4> DataTableExtension::ParseVector4(std::string_view value) {
    return Convert<eng::Vector4>(ParseFloats<4>(value, "Vector4", "x,y,z,w"),
                                 [](const auto& p) { return eng::Vector4{p[0], p[1], p[2], p[3]}; });
}

std::optional<int> ParseIntCell(std::string_view cell) {
    return eng::ParseNumber<int>(NumberText(cell));
}

std::optional<float> ParseFloatCell(std::string_view cell) {
    const std::string_view text = NumberText(cell);
    // from_chars also reads "inf" and "nan"; a table's number starts with a digit or a point.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // The sign is set aside for this check only. "-.5" passes on its point, while "-inf" stops at
    // the 'i'. A lone "." passes here and is refused by from_chars.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Parsing must reach the end of the text, or "1.5x" would be read as 1.5. A value too large
    // for a float, such as "1e50", comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolCell(std::string_view cell) {
    const std::string_view text = eng::TrimSpace(cell);
    if (eng::EqualsIgnoreCase(text, "true")) return true;
    if (eng::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// An empty line still gives one empty cell, so Count() is at least 1.
DataRowCells::DataRowCells(std::string_view dataRowString) {
    const char split = DataTableExtension::DataSplitSeparators[0];
    const char trim = DataTableExtension::DataTrimSeparators[0];
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = dataRowString.find(split, start);
        // The line is split before quotes are stripped, so a tab between quotes still ends the
        // cell.
        std::string_view cell =
            dataRowString.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        while (!cell.empty() && cell.front() == trim) cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == trim) cell.remove_suffix(1);
        m_cells.push_back(cell);
        // The last cell is stored before this return, so a line ending in a tab keeps its final
        // empty cell.
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

// A missing column and an empty cell look the same here, so the readers call Has first.
std::string_view DataRowCells::Cell(int column) const {
    return column >= 0 && column < Count() ? m_cells[static_cast<std::size_t>(column)] : std::string_view();
}

bool DataRowCells::Has(int column) const {
    if (column >= 0 && column < Count()) return true;
    fw::DataRowBase::SetParseError(
        fmt::format("the row has {} cell(s); column {} is missing", Count(), column));
    return false;
}

// The result is false in each case, which lets a reader record the error and fail in one return
// statement.
bool DataRowCells::Bad(int column, std::string_view expected) const {
    fw::DataRowBase::SetParseError(fmt::format("column {}: '{}' is not {}", column, Cell(column), expected));
    return false;
}

// Copies the cell, so the value stays valid after the row's text is gone.
bool DataRowCells::ReadString(int column, std::string& value) const {
    if (!Has(column)) return false;
    value = std::string(Cell(column));
    return true;
}

// The pattern shared with ReadBool and ReadFloat: check the column, parse, and store only on
// success.
bool DataRowCells::ReadInt(int column, int& value) const {
    if (!Has(column)) return false;
    const std::optional<int> parsed = ParseIntCell(Cell(column));
    if (!parsed) return Bad(column, "an int");
    value = *parsed;
    return true;
}

bool DataRowCells::ReadBool(int column, bool& value) const {
    if (!Has(column)) return false;
    const std::optional<bool> parsed = ParseBoolCell(Cell(column));
    if (!parsed) return Bad(column, "true or false");
    value = *parsed;
    return true;
}

bool DataRowCells::ReadFloat(int column, float& value) const {
    if (!Has(column)) return false;
    const std::optional<float> parsed = ParseFloatCell(Cell(column));
    if (!parsed) return Bad(column, "a float");
    value = *parsed;
    return true;
}

}  // namespace Vostrel
