/*
 * Turns a text or byte file into table rows in stages: rows are parsed into a local vector,
 * checked for repeated ids, and only then moved into the table and its id index. A row explains a
 * refusal through a per-thread string, which the parse loops clear before the row runs and read
 * once it has failed. Both ParseData overloads share the duplicate check, the hand-over and the
 * clearing on failure. They differ in how they cut up the input and in how an error names the
 * place.
 */
#include "framework/core/data_table.h"

#include "engine/core/guarded_call.h"
#include "engine/core/type_name.h"

#include "framework/core/binary_reader.h"

#include <fmt/format.h>

#include <cstdlib>
#include <limits>

namespace fw {

namespace {

// One string per thread lets the static SetParseError work without a table pointer and keeps
// parses on different threads from mixing their details.
thread_local std::string t_rowParseError;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Consumes the stored detail, so a second call for the same failure would return `what` alone.
std::string RowFailure(std::string_view what) {
    std::string detail = DataRowBase::TakeParseError();
    if (detail.empty()) return std::string(what);
    return fmt::format("{}: {}", what, detail);
}

}  // namespace

DataRowBase::~DataRowBase() = default;

void DataRowBase::SetParseError(std::string detail) {
    t_rowParseError = std::move(detail);
}

std::string DataRowBase::TakeParseError() {
    std::string detail = std::move(t_rowParseError);
    // A moved-from string has an unspecified value, so without this an old detail could show up
    // again later.
    t_rowParseError.clear();
    return detail;
}

std::vector<DataTextLine> SplitDataTextLines(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<DataTextLine> lines;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        // Counted before the skip test, so numbers match the file: in "#h\n\n5\tx" the only line
        // kept gets number 3.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The blank test must come first: it is true for an empty line, on which front() would be
        // undefined.
        if (!IsBlank(line) && line.front() != '#') lines.push_back({lineNumber, line});
        // Without a newline `end` is text.size(), so `start` passes it and the loop stops. A final
        // newline leaves `start` equal to the size and adds no extra line.
        start = end + 1;
    }
    return lines;
}

// Tabs split even between quotes. An empty line gives one empty cell, and a trailing tab gives an
// empty last cell, because substr accepts a start equal to the size.
std::vector<std::string_view> SplitDataRowCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        const std::size_t length = tab == std::string_view::npos ? std::string_view::npos : tab - start;
        std::string_view cell = line.substr(start, length);
        // The size test keeps a lone quote, which is both front and back, from counting as a pair
        // and wrapping size() - 2 around.
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        cells.push_back(cell);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

std::string DataRowTypeName(std::type_index rowType) {
    return eng::TypeName(rowType);
}

DataTableBase::DataTableBase(std::type_index rowType, std::string name) : m_rowType(rowType), m_name(std::move(name)) {}

DataTableBase::~DataTableBase() = default;

std::string DataTableBase::FullName() const {
    std::string typeName = DataRowTypeName(m_rowType);
    return m_name.empty() ? typeName : fmt::format("{}.{}", typeName, m_name);
}

void DataTableBase::RemoveAll() {
    // The index holds raw pointers to rows owned by m_rows, so the two are emptied together.
    m_byId.clear();
    m_rows.clear();
}

const DataRowBase* DataTableBase::FindRow(int id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// Reports the first conflict in input order and changes nothing in the table. With an empty table,
// ids 5, 7, 5 give index 2 and first 0, since emplace keeps the earlier entry.
std::optional<DataTableBase::Duplicate> DataTableBase::FindDuplicate(
    const std::vector<std::unique_ptr<DataRowBase>>& rows) const {
    std::unordered_map<int, std::size_t> firstIndex;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int id = rows[i]->Id();
        if (m_byId.contains(id)) return Duplicate{i, kInTable};
        const auto [it, inserted] = firstIndex.emplace(id, i);
        if (!inserted) return Duplicate{i, it->second};
    }
    return std::nullopt;
}

void DataTableBase::TakeRows(std::vector<std::unique_ptr<DataRowBase>> rows) {
    for (auto& row : rows) {
        // Relies on FindDuplicate having passed: emplace ignores a repeated id, which would leave
        // a row in m_rows that lookup can't reach. The pointer stays valid when m_rows grows,
        // because only the unique_ptr moves.
        m_byId.emplace(row->Id(), row.get());
        m_rows.push_back(std::move(row));
    }
}

bool DataTableBase::ParseData(std::string_view text, const UserData& userData, std::string* error,
                              std::string_view sourceName) {
    const std::string source = sourceName.empty() ? FullName() : std::string(sourceName);
    std::string message;
    const auto lines = SplitDataTextLines(text);
    std::vector<std::unique_ptr<DataRowBase>> rows;
    rows.reserve(lines.size());
    bool ok = true;
    for (const DataTextLine& line : lines) {
        auto row = CreateRow();
        // Drops a detail left on this thread, for example by a row that set one and still
        // succeeded.
        DataRowBase::TakeParseError();
        bool parsed = false;
        // A reported failure leaves `parsed` false, and its text replaces any detail the row had
        // set itself.
        if (auto failure = eng::FailureOf([&] { parsed = row->ParseDataRow(line.text, userData); })) {
            DataRowBase::SetParseError("the row " + *failure);
        }
        if (!parsed) {
            message = fmt::format("{}:{}: {}", source, line.lineNumber, RowFailure("row failed to parse"));
            ok = false;
            break;
        }
        // One row is pushed per line, so rows[i] comes from lines[i]; the duplicate message below
        // depends on this.
        rows.push_back(std::move(row));
    }
    if (ok) {
        if (const auto duplicate = FindDuplicate(rows)) {
            const std::size_t i = duplicate->index;
            message = fmt::format("{}:{}: duplicate id {} ({})", source, lines[i].lineNumber, rows[i]->Id(),
                                  duplicate->first == kInTable
                                      ? std::string("already in the table")
                                      : fmt::format("first at line {}", lines[duplicate->first].lineNumber));
            ok = false;
        } else {
            TakeRows(std::move(rows));
        }
    }
    if (!ok) {
        // Also discards rows taken by earlier successful calls, not just those of this input.
        RemoveAll();
        if (error) *error = std::move(message);
    }
    return ok;
}

bool DataTableBase::ParseData(std::span<const std::uint8_t> bytes, const UserData& userData, std::string* error,
                              std::string_view sourceName) {
    const std::string source = sourceName.empty() ? FullName() : std::string(sourceName);
    std::string message;
    std::vector<std::unique_ptr<DataRowBase>> rows;
    bool ok = true;
    // Row parsers receive offsets as int, so this limit is what keeps the cast of `start` below in
    // range.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        message = fmt::format("{}: {} bytes is too large for a data table", source, bytes.size());
        ok = false;
    }
    BinaryReader reader(bytes);
    while (ok && reader.Remaining() > 0) {
        const std::size_t index = rows.size();
        const std::size_t rowStart = reader.Position();
        try {
            const std::int32_t length = reader.Read7BitEncodedInt32();
            // Tested before the cast to size_t, which would turn a negative length into a huge one
            // and report it as running past the end.
            if (length < 0) throw BinaryReadError(rowStart, fmt::format("row length {} is negative", length));
            if (static_cast<std::size_t>(length) > reader.Remaining()) {
                throw BinaryReadError(rowStart, fmt::format("row length {} runs past the end ({} bytes left)", length,
                                                            reader.Remaining()));
            }
            // The offset is that of the row's content, after its length prefix. For the bytes 2,
            // A, B, 1, C the first row has start 1 and length 2, the second start 4 and length 1.
            const std::size_t start = reader.Position();
            // Steps over the row before it is parsed, so the next row's position depends on the
            // length prefix and not on how much the parser reads.
            reader.ReadBytes(static_cast<std::size_t>(length));

            auto row = CreateRow();
            DataRowBase::TakeParseError();
            bool parsed = false;
            const auto parse = [&] { parsed = row->ParseDataRow(bytes, static_cast<int>(start), length, userData); };
            if (auto failure = eng::FailureOf(parse)) DataRowBase::SetParseError("the row " + *failure);
            if (!parsed) {
                message = fmt::format("{}: row {}: {}", source, index, RowFailure("row failed to parse"));
                ok = false;
                break;
            }
            rows.push_back(std::move(row));
        } catch (const BinaryReadError& e) {
            message = fmt::format("{}: row {}: bad framing: {}", source, index, e.what());
            ok = false;
        }
    }
    if (ok) {
        if (const auto duplicate = FindDuplicate(rows)) {
            const std::size_t i = duplicate->index;
            message = fmt::format("{}: row {}: duplicate id {} ({})", source, i, rows[i]->Id(),
                                  duplicate->first == kInTable ? std::string("already in the table")
                                                               : fmt::format("first at row {}", duplicate->first));
            ok = false;
        } else {
            TakeRows(std::move(rows));
        }
    }
    if (!ok) {
        RemoveAll();
        if (error) *error = std::move(message);
    }
    return ok;
}

}  // namespace fw
