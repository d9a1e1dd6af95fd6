/*
 * Exercises typed tables of parsed rows, in text and in length-prefixed bytes, and the manager
 * that keeps them by row type and name. The table finds a row's line or byte range, a row class
 * turns it into fields, and the table then files the row by its id. A failed parse leaves the
 * table empty, rows from earlier data included, and the error names the line or row index. Reads
 * through the manager wait for the resource manager's Update, which does the parsing and runs the
 * callbacks, so whatever the callbacks use must still be alive by then.
 */
#include "framework/core/data_table.h"
#include "framework/core/data_table_manager.h"

#include "framework/core/binary_reader.h"
#include "framework/core/resource_manager.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace datatable_test {

namespace fs = std::filesystem;

// A row of "<ignored>\t<id>\t<name>\t<value>" in text, or (varint id, string name, int32 value) in bytes.
class ItemRow : public fw::DataRowBase {
public:
    int Id() const override { return m_id; }

    bool ParseDataRow(std::string_view line, const fw::UserData&) override {
        raw = std::string(line);
        const auto cells = fw::SplitDataRowCells(line);
        // The leading tab makes cell 0 empty, which puts the id in cell 1. Cells past the fourth
        // are ignored.
        if (cells.size() < 4) {
            SetParseError("expected 4 cells");
            return false;
        }
        // The id is written to m_id even if the value then fails, so a row that returned false may
        // be half filled.
        if (!ParseInt(cells[1], &m_id) || !ParseInt(cells[3], &value)) {
            SetParseError("id and value must be ints");
            return false;
        }
        name = std::string(cells[2]);
        return true;
    }

    // startIndex and length frame this row within the table's whole byte block. The reader gets
    // the same range, so a row can't read into its neighbour.
    bool ParseDataRow(std::span<const std::uint8_t> bytes, int startIndex, int length, const fw::UserData&) override {
        start = startIndex;
        size = length;
        try {
            fw::BinaryReader reader(bytes, static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length));
            m_id = reader.Read7BitEncodedInt32();
            name = reader.ReadString();
            value = reader.ReadInt32();
            // Too long a range raises no read error, so the leftover has to be checked here.
            if (reader.Remaining() != 0) {
                SetParseError("trailing bytes");
                return false;
            }
        } catch (const fw::BinaryReadError& e) {
            SetParseError(e.what());
            return false;
        }
        return true;
    }

    std::string raw;
    std::string name;
    int value = 0;
    // -1 marks a row that was not parsed from bytes.
    int start = -1;
    int size = -1;

private:
    // from_chars stops at the first character that isn't part of the number, so success alone
    // would accept 12x; the end check demands the whole cell. A number outside the range of int is
    // refused through ec.
    static bool ParseInt(std::string_view text, int* out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
        return ec == std::errc() && end == text.data() + text.size();
    }
    int m_id = 0;
};

// Rows that throw instead of returning false.
class ThrowingRow : public fw::DataRowBase {
public:
    int Id() const override { return 0; }
    bool ParseDataRow(std::string_view, const fw::UserData&) override { throw std::runtime_error("row exploded"); }
    bool ParseDataRow(std::span<const std::uint8_t>, int, int, const fw::UserData&) override {
        throw std::runtime_error("row exploded");
    }
};

// Throws an int, which a catch of std::exception doesn't match, so the table needs a catch-all as
// well.
class OddlyThrowingRow : public fw::DataRowBase {
public:
    int Id() const override { return 0; }
    bool ParseDataRow(std::string_view, const fw::UserData&) override { throw 7; }
    bool ParseDataRow(std::span<const std::uint8_t>, int, int, const fw::UserData&) override { throw 7; }
};

struct ItemFields {
    int id;
    std::string name;
    int value;
};

// Builds the bytes form: for each item a varint length, then the id, name and value that ItemRow
// reads back in the same order. An item with id 1, name "a" and value 1 has a body of 1 + 2 + 4 =
// 7 bytes, so it takes eight with its length.
std::vector<std::uint8_t> ItemBytes(const std::vector<ItemFields>& items) {
    fw::BinaryWriter file;
    for (const ItemFields& item : items) {
        fw::BinaryWriter row;
        row.Write7BitEncodedInt32(item.id);
        row.WriteString(item.name);
        row.WriteInt32(item.value);
        file.Write7BitEncodedInt32(static_cast<std::int32_t>(row.Size()));
        file.WriteBytes(row.Bytes());
    }
    return file.Bytes();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DataTableTest, TextFormSkipsBomCommentsAndBlankLinesAndStripsCr) {
    // The byte order mark has to go before the # test, or the first line would be taken for a row
    // with the id "Id". The line of mere spaces and a tab counts as blank, quotes come off before
    // the id is parsed, and the last line has no line end.
    const std::string text =
        "\xEF\xBB\xBF#\tId\tName\tValue\r\n"
        "#\tint\tstring\tint\r\n"
        "\r\n"
        "\t1\tSword\t10\r\n"
        "   \t \n"
        "\t\"2\"\t\"Shield, big\"\t20\n"
        "\n"
        "\t3\tBow\t-30";
    fw::DataTable<ItemRow> table;
    std::string error;
    ASSERT_TRUE(table.ParseData(text, {}, &error)) << error;
    ASSERT_EQ(table.Count(), 3);
    const ItemRow* sword = table.GetDataRow(1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name, "Sword");
    EXPECT_EQ(sword->value, 10);
    // The carriage return is gone, but the leading tab is still there for the row to split.
    EXPECT_EQ(sword->raw, "\t1\tSword\t10");
    EXPECT_EQ(table.GetDataRow(2)->name, "Shield, big");
    EXPECT_EQ(table.GetDataRow(3)->value, -30);
    EXPECT_EQ(table.GetDataRow(4), nullptr);
    EXPECT_TRUE(table.HasDataRow(3));
    EXPECT_FALSE(table.HasDataRow(0));
}

TEST(DataTableTest, RowsKeepFileOrderAndKnowTheirExtremes) {
    fw::DataTable<ItemRow> table;
    std::string error;
    // The smallest id stands in the middle and is negative, so neither the first row nor a start
    // value of 0 can pass for the minimum.
    ASSERT_TRUE(table.ParseData("\t5\ta\t0\n\t-2\tb\t0\n\t9\tc\t0\n", {}, &error)) << error;
    std::vector<int> ids;
    for (const ItemRow* row : table.GetAllDataRows()) ids.push_back(row->Id());
    EXPECT_EQ(ids, (std::vector<int>{5, -2, 9}));
    EXPECT_EQ(table.MinIdDataRow()->Id(), -2);
    EXPECT_EQ(table.MaxIdDataRow()->Id(), 9);

    table.RemoveAll();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.MinIdDataRow(), nullptr);
    EXPECT_EQ(table.MaxIdDataRow(), nullptr);
}

TEST(DataTableTest, TextFailuresEmptyTheTableAndNameTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"bad row",
         "#\theader\n\t1\ta\t1\n\n#\tcomment\n\t2\tb\t2\n\n\tx\tc\t3\n\t4\td\t4\n",
         {"UIForm.txt:7: row failed to parse", "id and value must be ints"}},
        {"too few cells", "\t1\ta\t1\r\n\t2\tb\r\n", {"UIForm.txt:2: row failed to parse: expected 4 cells"}},
        {"duplicate id", "\t1\ta\t1\n#\n\t2\tb\t2\n\t1\tc\t3\n", {"UIForm.txt:4: duplicate id 1 (first at line 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::DataTable<ItemRow> table;
        std::string error;
        // Row 100 is loaded first, so the checks below can tell an emptied table from one that
        // merely took no new rows.
        ASSERT_TRUE(table.ParseData("\t100\tkept?\t0\n", {}, &error)) << error;
        EXPECT_FALSE(table.ParseData(c.text, {}, &error, "UIForm.txt"));
        EXPECT_EQ(table.Count(), 0);
        EXPECT_FALSE(table.HasDataRow(100));
        for (const std::string& part : c.parts) EXPECT_TRUE(Contains(error, part)) << error;
    }
}

TEST(DataTableTest, RowsAddToEarlierDataButMayNotRepeatItsIds) {
    fw::DataTable<ItemRow> table("Extra");
    std::string error;
    ASSERT_TRUE(table.ParseData("\t1\ta\t1\n", {}, &error)) << error;
    ASSERT_TRUE(table.ParseData("\t2\tb\t2\n", {}, &error)) << error;
    EXPECT_EQ(table.Count(), 2);
    EXPECT_FALSE(table.ParseData("\t3\tc\t3\n\t1\td\t4\n", {}, &error));
    // No source name was passed, so the error names the table by its full name. Id 1 came from an
    // earlier call, so the error says it is already in the table and gives no first line.
    EXPECT_TRUE(Contains(error, "datatable_test::ItemRow.Extra:2: duplicate id 1 (already in the table)")) << error;
    // Rows 1 and 2 from the good calls are gone too.
    EXPECT_EQ(table.Count(), 0);
}

TEST(DataTableTest, ARowThatThrowsIsAFailedRow) {
    fw::DataTable<ThrowingRow> table;
    std::string error;
    EXPECT_FALSE(table.ParseData("anything\n", {}, &error, "T.txt"));
    EXPECT_TRUE(Contains(error, "T.txt:1: row failed to parse: the row threw: row exploded")) << error;
    const auto bytes = ItemBytes({{1, "a", 1}});
    EXPECT_FALSE(table.ParseData(std::span(bytes), {}, &error, "T.bytes"));
    EXPECT_TRUE(Contains(error, "T.bytes: row 0: row failed to parse: the row threw: row exploded")) << error;

    // Not even a standard exception escapes the table.
    fw::DataTable<OddlyThrowingRow> odd;
    EXPECT_FALSE(odd.ParseData("anything\n", {}, &error, "Odd.txt"));
    EXPECT_TRUE(Contains(error, "Odd.txt:1: row failed to parse: the row threw an unknown exception")) << error;
}

TEST(DataTableTest, BytesFormHandsEachRowItsFramedRange) {
    const auto bytes = ItemBytes({{7, "Seven", 70}, {8, "", -1}, {300, "Three hundred", 3}});
    fw::DataTable<ItemRow> table;
    std::string error;
    ASSERT_TRUE(table.ParseData(std::span(bytes), {}, &error)) << error;
    ASSERT_EQ(table.Count(), 3);
    const ItemRow* first = table.GetDataRow(7);
    EXPECT_EQ(first->name, "Seven");
    EXPECT_EQ(first->value, 70);
    // Byte 0 is the first row's length, so its body starts at 1. It holds one byte of id, one of
    // name length, five of name and four of value, 11 in all.
    EXPECT_EQ(first->start, 1);
    EXPECT_EQ(first->size, 1 + 1 + 5 + 4);
    // One length byte, 11 of body and the next length byte come first, which makes 13.
    EXPECT_EQ(table.GetDataRow(8)->start, 1 + 11 + 1);
    EXPECT_EQ(table.GetDataRow(300)->name, "Three hundred");

    // No bytes means no rows and still succeeds, with the three earlier rows kept.
    ASSERT_TRUE(table.ParseData(std::span<const std::uint8_t>(), {}, &error)) << error;
    EXPECT_EQ(table.Count(), 3);
}

TEST(DataTableTest, BytesFailuresEmptyTheTableAndNameTheRow) {
    const auto good = ItemBytes({{1, "a", 1}, {2, "b", 2}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> parts;
    };
    std::vector<std::uint8_t> lengthPastEnd = good;
    lengthPastEnd.insert(lengthPastEnd.end(), {10, 0x01, 0x02, 0x03, 0x04});
    std::vector<std::uint8_t> truncatedLength = good;
    truncatedLength.push_back(0x80);
    std::vector<std::uint8_t> shortRow = good;
    // A row whose framed range stops inside its string.
    shortRow.insert(shortRow.end(), {3, 0x03, 0x05, 'a'});
    std::vector<std::uint8_t> longRow = ItemBytes({{1, "a", 1}});
    // The length byte goes from 7 to 8 and one byte is added, so the framing holds and it is the
    // row that finds one left over.
    longRow[0] += 1;
    longRow.push_back(0xEE);
    const Case cases[] = {
        {"length runs past the end",
         lengthPastEnd,
         {"I.bytes: row 2: bad framing", "runs past the end (4 bytes left)"}},
        {"truncated length", truncatedLength, {"I.bytes: row 2: bad framing", "truncated"}},
        {"row reads past its range", shortRow, {"I.bytes: row 2: row failed to parse", "binary read error"}},
        {"row leaves bytes unread", longRow, {"I.bytes: row 0: row failed to parse: trailing bytes"}},
        {"duplicate id", ItemBytes({{4, "a", 1}, {5, "b", 1}, {4, "c", 1}}),
         {"I.bytes: row 2: duplicate id 4 (first at row 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::DataTable<ItemRow> table;
        std::string error;
        ASSERT_TRUE(table.ParseData("\t100\tkept?\t0\n", {}, &error)) << error;
        EXPECT_FALSE(table.ParseData(std::span(c.bytes), {}, &error, "I.bytes"));
        EXPECT_EQ(table.Count(), 0);
        for (const std::string& part : c.parts) EXPECT_TRUE(Contains(error, part)) << error;
    }
}

TEST(DataTableTest, CellsSplitOnTabsWithSurroundingQuotesRemoved) {
    struct Case {
        std::string line;
        std::vector<std::string_view> cells;
    };
    // Quotes come off only in pairs around a whole cell. A tab inside quotes still splits, and the
    // two pieces keep their single quotes. The piece that is just one quote is first and last
    // character at once, so it must not count as a pair.
    const Case cases[] = {
        {"a\tb\tc", {"a", "b", "c"}},
        {"\t1\t\t", {"", "1", "", ""}},
        {"\"quoted\"\t\"\"\t\"half\t\"", {"quoted", "", "\"half", "\""}},
        {"no tabs", {"no tabs"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fw::SplitDataRowCells(c.line), c.cells);
    }
}

TEST(DataTableTest, FullNameJoinsTypeAndName) {
    EXPECT_EQ(fw::DataTable<ItemRow>().FullName(), "datatable_test::ItemRow");
    EXPECT_EQ(fw::DataTable<ItemRow>("Weapons").FullName(), "datatable_test::ItemRow.Weapons");
}

// Each test gets its own directory.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("fw_datatable_test") {}
};

class DataTableManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the directory and the resource manager exist
    // before the table manager that uses them.
    DataTableManagerTest() : m_tables(m_resources) {
        m_resources.SetDataRoot(m_dir.Path());
        m_resources.SetEditorMode(true);
    }

    // The callbacks hold this fixture and run in a later Update, so the fixture must outlive the
    // read. The user data has to be a std::string, or the success cast throws; a bare literal
    // would be stored as a character pointer.
    fw::ReadDataCallbacks Callbacks() {
        fw::ReadDataCallbacks callbacks;
        callbacks.success = [this](const std::string& name, float, const fw::UserData& data) {
            m_events.push_back("ok " + name + " " + std::any_cast<std::string>(data));
        };
        callbacks.failure = [this](const std::string& name, const std::string& error, const fw::UserData&) {
            m_events.push_back("fail " + name);
            m_errors.push_back(error);
        };
        return callbacks;
    }

    TempDir m_dir;
    fw::ResourceManager m_resources;
    fw::DataTableManager m_tables;
    std::vector<std::string> m_events;
    std::vector<std::string> m_errors;
};

TEST_F(DataTableManagerTest, KeepsOneTablePerTypeAndName) {
    eng::LogCapture log;
    fw::DataTable<ItemRow>* items = m_tables.CreateDataTable<ItemRow>();
    ASSERT_NE(items, nullptr);
    fw::DataTable<ItemRow>* weapons = m_tables.CreateDataTable<ItemRow>("Weapons");
    ASSERT_NE(weapons, nullptr);
    EXPECT_NE(items, weapons);
    EXPECT_EQ(m_tables.CreateDataTable<ItemRow>("Weapons"), nullptr);
    EXPECT_TRUE(log.Contains("'datatable_test::ItemRow.Weapons' already exists", eng::LogLevel::Error));
    // The row type is part of the key, so another type may reuse the name.
    EXPECT_NE(m_tables.CreateDataTable<ThrowingRow>("Weapons"), nullptr);
    EXPECT_EQ(m_tables.Count(), 3);

    EXPECT_EQ(m_tables.GetDataTable<ItemRow>(), items);
    EXPECT_EQ(m_tables.GetDataTable<ItemRow>("Weapons"), weapons);
    EXPECT_EQ(m_tables.GetDataTable<ItemRow>("Armour"), nullptr);
    EXPECT_TRUE(m_tables.HasDataTable<ItemRow>("Weapons"));
    EXPECT_TRUE(m_tables.DestroyDataTable<ItemRow>("Weapons"));
    EXPECT_FALSE(m_tables.DestroyDataTable<ItemRow>("Weapons"));
    EXPECT_FALSE(m_tables.HasDataTable<ItemRow>("Weapons"));
    EXPECT_TRUE(m_tables.HasDataTable<ThrowingRow>("Weapons"));
    EXPECT_EQ(m_tables.Count(), 2);
}

TEST_F(DataTableManagerTest, ReadDataParsesTextAndBytesAssetsDuringUpdate) {
    m_dir.Write("DataTables/Items.txt", "#\tId\n\t1\tSword\t10\r\n\t2\tBow\t20\r\n");
    const auto bytes = ItemBytes({{3, "Axe", 30}});
    m_dir.Write("DataTables/Weapons.bytes", std::string(bytes.begin(), bytes.end()));
    auto* items = m_tables.CreateDataTable<ItemRow>();
    auto* weapons = m_tables.CreateDataTable<ItemRow>("Weapons");
    m_tables.ReadData(*items, "Assets/GameMain/DataTables/Items.txt", 0, std::string("i"), Callbacks());
    m_tables.ReadData(*weapons, "Assets/GameMain/DataTables/Weapons.bytes", 0, std::string("w"), Callbacks());
    // Both reads are still waiting; the tables stay empty until Update.
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(items->Count(), 0);

    m_resources.Update(0.0f, 0.0f);
    const std::vector<std::string> expected = {"ok Assets/GameMain/DataTables/Items.txt i",
                                               "ok Assets/GameMain/DataTables/Weapons.bytes w"};
    EXPECT_EQ(m_events, expected);
    EXPECT_EQ(items->Count(), 2);
    EXPECT_EQ(items->GetDataRow(2)->name, "Bow");
    EXPECT_EQ(weapons->GetDataRow(3)->value, 30);
}

TEST_F(DataTableManagerTest, ReadDataReportsParseLoadAndLifetimeFailures) {
    m_dir.Write("DataTables/Bad.txt", "\t1\ta\t1\n\t2\tb\n");
    m_dir.Write("DataTables/Good.txt", "\t1\ta\t1\n");
    auto* bad = m_tables.CreateDataTable<ItemRow>("Bad");
    auto* doomed = m_tables.CreateDataTable<ItemRow>("Doomed");
    m_tables.ReadData(*bad, "Assets/GameMain/DataTables/Bad.txt", 0, std::string(), Callbacks());
    m_tables.ReadData(*bad, "Assets/GameMain/DataTables/Missing.txt", 0, std::string(), Callbacks());
    // Accepted while the table exists; destroying it before Update turns the read into a failure,
    // not a write to a freed table.
    m_tables.ReadData(*doomed, "Assets/GameMain/DataTables/Good.txt", 0, std::string(), Callbacks());
    ASSERT_TRUE(m_tables.DestroyDataTable<ItemRow>("Doomed"));
    m_resources.Update(0.0f, 0.0f);

    ASSERT_EQ(m_errors.size(), 3u);
    EXPECT_TRUE(Contains(m_errors[0], "Assets/GameMain/DataTables/Bad.txt:2: row failed to parse")) << m_errors[0];
    EXPECT_TRUE(Contains(m_errors[1], "'Assets/GameMain/DataTables/Missing.txt'")) << m_errors[1];
    EXPECT_TRUE(Contains(m_errors[1], "does not exist")) << m_errors[1];
    EXPECT_TRUE(Contains(m_errors[2], "'datatable_test::ItemRow.Doomed' was destroyed")) << m_errors[2];
    EXPECT_EQ(bad->Count(), 0);
}

TEST(DataTableManagerLifetimeTest, AReadOutlivingTheManagerFailsWithoutTouchingIt) {
    TempDir dir;
    dir.Write("t.txt", "\t1\ta\t1\n");
    fw::ResourceManager resources;
    resources.SetDataRoot(dir.Path());
    resources.SetEditorMode(true);
    // Lives outside the manager, so when the read fails the manager's end is the cause and not the
    // table's.
    fw::DataTable<ItemRow> table;
    std::string failure;
    {
        fw::DataTableManager tables(resources);
        fw::ReadDataCallbacks callbacks;
        callbacks.failure = [&](const std::string&, const std::string& error, const fw::UserData&) { failure = error; };
        tables.ReadData(table, "Assets/GameMain/t.txt", 0, {}, callbacks);
    }
    // The manager is gone by now but its load is still waiting in resources, which must report the
    // failure and leave the table alone.
    resources.Update(0.0f, 0.0f);
    EXPECT_TRUE(Contains(failure, "manager was destroyed")) << failure;
    EXPECT_EQ(table.Count(), 0);
}

}  // namespace datatable_test
