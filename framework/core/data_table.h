#pragma once
// Data tables: typed rows read from a text file (one row per line) or its binary form, looked up by id.
//
// A row type derives from DataRowBase, is default-constructible, and parses one row from a line or from a byte
// range. A table parses a whole file at once and either takes every row or, when any row fails to parse or two
// rows share an id, none: it is then left empty and the error names the line (text) or row index (bytes).
//
// Text form: an optional UTF-8 byte-order mark, lines split on '\n' with a trailing '\r' dropped; blank lines
// (empty, or only spaces and tabs) and lines whose first character is '#' are skipped; every other line goes
// whole to a fresh row.
// Bytes form: a sequence of rows, each a 7-bit-encoded byte count followed by that many bytes; each row parser
// sees the whole file with its own start and length (read it with BinaryReader(bytes, start, length)).
#include "framework/core/user_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fw {

class DataRowBase {
public:
    virtual ~DataRowBase();

    virtual int Id() const = 0;
    // Parses one text line; false refuses the row (SetParseError may say why).
    virtual bool ParseDataRow(std::string_view dataRowString, const UserData& userData) = 0;
    // Parses bytes [startIndex, startIndex + length) of the whole file `bytes`.
    virtual bool ParseDataRow(std::span<const std::uint8_t> bytes, int startIndex, int length,
                              const UserData& userData) = 0;

    // Called from inside ParseDataRow to add detail to the table's error message ("cell 3: 'abc' is not an
    // int"). Kept per thread, cleared before each row.
    static void SetParseError(std::string detail);
    // The detail given for the row being parsed, cleared by the call. For table readers.
    static std::string TakeParseError();
};

// A text line that carries content, with its 1-based line number in the file.
struct DataTextLine {
    int lineNumber;
    std::string_view text;
};

// The content lines of a data text file, by the text-form rules above. Views point into `text`.
std::vector<DataTextLine> SplitDataTextLines(std::string_view text);
// A line's tab-separated cells, each with one pair of surrounding double quotes removed. Views point into `line`.
std::vector<std::string_view> SplitDataRowCells(std::string_view line);

// A readable name of a row type ("ItemRow", "items::WeaponRow").
std::string DataRowTypeName(std::type_index rowType);

class DataTableBase {
public:
    DataTableBase(std::type_index rowType, std::string name);
    virtual ~DataTableBase();
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const std::string& Name() const { return m_name; }
    std::type_index RowType() const { return m_rowType; }
    // "RowType.name", or "RowType" for the unnamed table.
    std::string FullName() const;

    int Count() const { return static_cast<int>(m_rows.size()); }
    bool HasDataRow(int id) const { return m_byId.contains(id); }
    virtual void RemoveAll();

    // Adds the rows of a text or bytes file; on any failure the table is left with no rows at all, and *error
    // reads "<source>:<line>: <reason>" (text) or "<source>: row <index>: <reason>" (bytes, index from 0). A row
    // whose id is already in the table counts as a duplicate. `sourceName` defaults to FullName().
    [[nodiscard]] bool ParseData(std::string_view text, const UserData& userData, std::string* error,
                                 std::string_view sourceName = {});
    [[nodiscard]] bool ParseData(std::span<const std::uint8_t> bytes, const UserData& userData, std::string* error,
                                 std::string_view sourceName = {});

protected:
    virtual std::unique_ptr<DataRowBase> CreateRow() const = 0;
    const DataRowBase* FindRow(int id) const;
    const std::vector<std::unique_ptr<DataRowBase>>& Rows() const { return m_rows; }

private:
    struct Duplicate {
        std::size_t index;  // of the row repeating an id
        std::size_t first;  // of the earlier row with that id, or kInTable when the table already held it
    };
    static constexpr std::size_t kInTable = static_cast<std::size_t>(-1);

    std::optional<Duplicate> FindDuplicate(const std::vector<std::unique_ptr<DataRowBase>>& rows) const;
    void TakeRows(std::vector<std::unique_ptr<DataRowBase>> rows);

    std::type_index m_rowType;
    std::string m_name;
    std::vector<std::unique_ptr<DataRowBase>> m_rows;
    std::unordered_map<int, const DataRowBase*> m_byId;
};

// A table of rows of type T. Rows keep the order they were read in; pointers to rows stay valid until the rows
// are removed.
template <class T>
class DataTable final : public DataTableBase {
    static_assert(std::is_base_of_v<DataRowBase, T>, "data rows derive from fw::DataRowBase");
    static_assert(std::is_default_constructible_v<T>, "data rows are default-constructible");

public:
    explicit DataTable(std::string name = "") : DataTableBase(typeid(T), std::move(name)) {}

    // Null when no row has this id.
    const T* GetDataRow(int id) const { return static_cast<const T*>(FindRow(id)); }
    // In the order they were read.
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> rows;
        rows.reserve(Rows().size());
        for (const auto& row : Rows()) rows.push_back(static_cast<const T*>(row.get()));
        return rows;
    }
    // Null for an empty table.
    const T* MinIdDataRow() const { return Extreme(true); }
    const T* MaxIdDataRow() const { return Extreme(false); }

protected:
    std::unique_ptr<DataRowBase> CreateRow() const override { return std::make_unique<T>(); }

private:
    const T* Extreme(bool minimum) const {
        const DataRowBase* best = nullptr;
        for (const auto& row : Rows()) {
            if (!best || (minimum ? row->Id() < best->Id() : row->Id() > best->Id())) best = row.get();
        }
        return static_cast<const T*>(best);
    }
};

}  // namespace fw
