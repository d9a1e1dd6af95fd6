/*
 * Pins the text format of the data tables, from a single cell up to a table loaded through the
 * framework. The first tests call the cell splitter and the value parsers directly, with no
 * runtime. The fixture then puts resource, event and data table components on one object over a
 * temporary folder. A loading test writes a file, calls LoadDataTable, pumps the framework and
 * compares the rows and the asset names that the event handlers collected. The table itself exists
 * as soon as LoadDataTable returns, while rows and events are looked at only after Pump.
 */
#include "shell/data_table_extension.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "framework/data_table_component.h"
#include "framework/event_component.h"
#include "framework/framework_component.h"
#include "framework/load_events.h"
#include "framework/resource_component.h"
#include "shell/data_rows.h"
#include "tests/shell/game_state_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace data_table_extension_test {

using Vostrel::DataRowCells;
using Vostrel::DataTableExtension;

// The prefix is joined to the first part of a table name to find the row type: "Music" is looked
// up as "Vostrel.DRMusic" in the refusal test below. Changing it would change every such lookup.
TEST(DataTableExtensionConstants, AreTheLoaderSeparators) {
    EXPECT_EQ(DataTableExtension::DataRowClassPrefixName, "Vostrel.DR");
    EXPECT_EQ(DataTableExtension::DataSplitSeparators[0], '\t');
    EXPECT_EQ(DataTableExtension::DataTrimSeparators[0], '"');
}

TEST(DataRowCells, SplitsAtTabsKeepingEmptyCellsAndTrimsOuterQuotes) {
    // Five tabs make six cells: a leading tab leaves an empty cell in front and a trailing tab
    // leaves one behind. Column numbers in the row classes depend on empty cells keeping their
    // place.
    const DataRowCells cells("\t\"\"say \"hi\"\"\"\t\t  spaced  \t\"\"\t");
    ASSERT_EQ(cells.Count(), 6);
    EXPECT_EQ(cells.Cell(0), "");
    // Trimming takes every quote at either end, here two in front and three behind. The quote that
    // closes "hi" is lost with them, while the one before it stays because it is inside the text.
    EXPECT_EQ(cells.Cell(1), "say \"hi");
    EXPECT_EQ(cells.Cell(2), "");
    // Spaces survive the split since only quotes are trimmed. The number and bool parsers skip
    // blanks themselves.
    EXPECT_EQ(cells.Cell(3), "  spaced  ");
    EXPECT_EQ(cells.Cell(4), "");  // a cell of quotes only
    EXPECT_EQ(cells.Cell(5), "");  // after the trailing tab
    EXPECT_EQ(cells.Cell(6), "");  // past the end
}

// A failed read returns false and leaves its reason in a place shared through DataRowBase, from
// which TakeParseError fetches it.
TEST(DataRowCells, ReadersReportTheColumnThatFails) {
    const DataRowCells cells("\tabc\t1");
    int number = 7;
    bool flag = false;
    // The result is dropped on purpose, so that a reason left by earlier code cannot satisfy the
    // checks below.
    fw::DataRowBase::TakeParseError();
    EXPECT_FALSE(cells.ReadInt(1, number));
    // A failed read must not touch the caller's variable, so the 7 set above is still there.
    EXPECT_EQ(number, 7);
    EXPECT_NE(fw::DataRowBase::TakeParseError().find("column 1: 'abc'"), std::string::npos);
    // Column 2 holds "1", which would do as an int but is no bool: only the words true and false
    // count.
    EXPECT_FALSE(cells.ReadBool(2, flag));
    EXPECT_NE(fw::DataRowBase::TakeParseError().find("column 2: '1'"), std::string::npos);
    std::string text;
    // The line has columns 0 to 2, so 3 is the first one past the end. Cell would return an empty
    // string there, but a reader has to tell a missing column from an empty one.
    EXPECT_FALSE(cells.ReadString(3, text));
    EXPECT_NE(fw::DataRowBase::TakeParseError().find("column 3 is missing"), std::string::npos);
}

TEST(CellValues, IntFloatAndBoolFollowTheTableRules) {
    // An empty optional means that the parser has to refuse the cell.
    struct IntCase {
        const char* cell;
        std::optional<int> value;
    };
    // Blanks around the number and one leading sign are accepted, but the rest of the cell must be
    // digits, so "4.0", "0x10" and "12a" fail instead of giving 4, 0 and 12. 2147483647 is the
    // largest 32-bit int and still parses; 99999999999 is refused, not wrapped or clamped.
    const IntCase ints[] = {{"42", 42},      {" -17 ", -17},   {"+8", 8},          {"\t3\t", 3},
                            {"", {}},        {"4.0", {}},      {"0x10", {}},       {"12a", {}},
                            {"+-1", {}},     {"--1", {}},      {"99999999999", {}}, {"2147483647", 2147483647}};
    for (const IntCase& c : ints) EXPECT_EQ(Vostrel::ParseIntCell(c.cell), c.value) << "'" << c.cell << "'";

    struct FloatCase {
        const char* cell;
        std::optional<float> value;
    };
    // Exact comparison works because each expected value, such as 0.5 or -2.25, has an exact float
    // form. Infinities and NaN are refused although they are valid floats, and a comma is not a
    // decimal point.
    const FloatCase floats[] = {{"0.5", 0.5f}, {" -2.25 ", -2.25f}, {"+1e2", 100.0f}, {".5", 0.5f}, {"3", 3.0f},
                                {"", {}},      {"inf", {}},         {"nan", {}},      {"-inf", {}}, {"1.5f", {}},
                                {"1,5", {}},   {"abc", {}}};
    for (const FloatCase& c : floats) EXPECT_EQ(Vostrel::ParseFloatCell(c.cell), c.value) << "'" << c.cell << "'";

    struct BoolCase {
        const char* cell;
        std::optional<bool> value;
    };
    // Letter case and outer blanks do not matter, but digits and other words are refused.
    const BoolCase bools[] = {{"true", true}, {"FALSE", false}, {"tRuE", true}, {" False ", false},
                              {"1", {}},      {"0", {}},        {"yes", {}},    {"", {}}};
    for (const BoolCase& c : bools) EXPECT_EQ(Vostrel::ParseBoolCell(c.cell), c.value) << "'" << c.cell << "'";
}

TEST(CellParsers, ReadTheirPartsInOrderAndIgnoreExtraParts) {
    // The blank before the 0 is tolerated, and "junk" does no harm because the parser stops caring
    // after the fourth part.
    const auto color32 = DataTableExtension::ParseColor32("255, 0,128,7,junk");
    ASSERT_TRUE(color32) << color32.Error();
    EXPECT_EQ(color32.Value(), (eng::Color32{255, 0, 128, 7}));

    const auto color = DataTableExtension::ParseColor("0.1,0.2,0.3,0.4");
    ASSERT_TRUE(color) << color.Error();
    EXPECT_EQ(color.Value(), (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));

    const auto rotation = DataTableExtension::ParseQuaternion("1,2,3,4");
    ASSERT_TRUE(rotation) << rotation.Error();
    EXPECT_EQ(rotation->x, 1.0f);
    EXPECT_EQ(rotation->y, 2.0f);
    EXPECT_EQ(rotation->z, 3.0f);
    EXPECT_EQ(rotation->w, 4.0f);

    const auto rect = DataTableExtension::ParseRect("-1,2.5,30,40");
    ASSERT_TRUE(rect) << rect.Error();
    EXPECT_EQ(rect.Value(), (eng::Rect{-1.0f, 2.5f, 30.0f, 40.0f}));

    const auto v2 = DataTableExtension::ParseVector2("1.5,-2,9,9");
    ASSERT_TRUE(v2) << v2.Error();
    EXPECT_EQ(v2.Value(), (eng::Vector2{1.5f, -2.0f}));

    // Three parts are needed, so the fourth is never read as a number and cannot fail the cell.
    const auto v3 = DataTableExtension::ParseVector3("1,2,3,not a number");
    ASSERT_TRUE(v3) << v3.Error();
    EXPECT_EQ(v3.Value(), (eng::Vector3{1.0f, 2.0f, 3.0f}));

    const auto v4 = DataTableExtension::ParseVector4("4,3,2,1");
    ASSERT_TRUE(v4) << v4.Error();
    EXPECT_EQ(v4.Value(), (eng::Vector4{4.0f, 3.0f, 2.0f, 1.0f}));
}

// Reduces results of different value types to strings so that they fit in one array. The success
// text holds no single quote, so a cell that parses by mistake fails both checks in the loop
// below.
template <class T>
std::string ErrorOf(const eng::Result<T>& result) {
    return result.Ok() ? "<parsed>" : result.Error();
}

TEST(CellParsers, MissingOrBadPartsFailWithTheCellInTheReason) {
    // The Color32 cases cover both ends of the 0 to 255 range: 256 and -1 have to be refused and
    // must not wrap round to 0 and 255.
    const std::pair<const char*, std::string> failures[] = {
        {"Color32 three parts", ErrorOf(DataTableExtension::ParseColor32("1,2,3"))},
        {"Color32 above 255", ErrorOf(DataTableExtension::ParseColor32("1,2,256,4"))},
        {"Color32 negative", ErrorOf(DataTableExtension::ParseColor32("-1,2,3,4"))},
        {"Color three parts", ErrorOf(DataTableExtension::ParseColor("1,2,3"))},
        {"Quaternion bad part", ErrorOf(DataTableExtension::ParseQuaternion("1,x,3,4"))},
        {"Rect empty part", ErrorOf(DataTableExtension::ParseRect("1,,3,4"))},
        {"Vector2 one part", ErrorOf(DataTableExtension::ParseVector2("1"))},
        {"Vector3 two parts", ErrorOf(DataTableExtension::ParseVector3("1,2"))},
        {"Vector4 empty cell", ErrorOf(DataTableExtension::ParseVector4(""))},
    };
    for (const auto& [name, error] : failures) {
        EXPECT_NE(error, "<parsed>") << name;
        // The reason quotes the offending cell, so a quote mark is expected even for the empty
        // one.
        EXPECT_NE(error.find('\''), std::string::npos) << name << ": " << error;
    }
    EXPECT_NE(ErrorOf(DataTableExtension::ParseVector3("1,2")).find("'1,2' has 2 part(s)"), std::string::npos);
    // Parts are counted from 1 in the message, so the gap in "1,,3,4" is part 2. Columns in the
    // row readers are counted from 0.
    EXPECT_NE(ErrorOf(DataTableExtension::ParseRect("1,,3,4")).find("part 2"), std::string::npos);
}

// A framework with resources over a temporary data folder, events and data tables, ticked by hand.
class LoadDataTableTest : public Vostrel::test::GameStateTest {
protected:
    void SetUp() override {
        eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        eng::SceneObject* framework = eng::SceneObject::Create("Framework");
        auto* resources = framework->AddComponent<fw::ResourceComponent>();
        // Asset names beginning with "Assets/GameMain/" are resolved below this root, which is why
        // a file written as DataTables/UIForm.txt is loaded as
        // Assets/GameMain/DataTables/UIForm.txt.
        resources->Manager().SetDataRoot(m_data.Path());
        resources->Manager().SetEditorMode(true);
        m_events = framework->AddComponent<fw::EventComponent>();
        m_tables = framework->AddComponent<fw::DataTableComponent>();
        m_events->Subscribe(fw::LoadDataTableSuccessEventArgs::EventId(),
                            fw::EventHandler::FromCallable([this](const fw::UserData&, const fw::GameEventArgs& e) {
                                // The cast relies on the subscription: this handler is registered
                                // under the success event's id alone.
                                const auto& args = static_cast<const fw::LoadDataTableSuccessEventArgs&>(e);
                                m_loaded.push_back(args.assetName);
                                // Compares by the marker's address, to show that the caller's own
                                // user data comes back with the event.
                                m_loadedOwnData.push_back(fw::IsUserData(args.userData, &m_marker));
                            }));
        m_events->Subscribe(fw::LoadDataTableFailureEventArgs::EventId(),
                            fw::EventHandler::FromCallable([this](const fw::UserData&, const fw::GameEventArgs& e) {
                                m_failed.push_back(static_cast<const fw::LoadDataTableFailureEventArgs&>(e).assetName);
                            }));
    }
    void WriteTable(const std::string& file, const std::string& text) { m_data.Write("DataTables/" + file, text); }
    // Loading and event delivery happen inside framework updates, so nothing arrives until this
    // runs. Three passes are enough for the loads in these tests, and zero elapsed time keeps
    // clocks out of it.
    void Pump() {
        for (int i = 0; i < 3; ++i) fw::Framework::UpdateModules(0.0f, 0.0f);
    }

    // Declared before the runtime, so it is destroyed after it and outlives whatever reads from
    // the folder.
    test_support::TempDir m_data{"shell_load_data_table"};
    eng::Runtime m_runtime;
    fw::EventComponent* m_events = nullptr;
    fw::DataTableComponent* m_tables = nullptr;
    int m_marker = 0;
    std::vector<std::string> m_loaded;
    std::vector<bool> m_loadedOwnData;
    std::vector<std::string> m_failed;
};

TEST_F(LoadDataTableTest, PlainNameLoadsTheDefaultTableOfItsRowType) {
    // The line starting with '#' is a heading and yields no row, so three lines give a Count of 2.
    // In the data lines column 0 is empty, the id is in column 1 and the asset name in column 3.
    WriteTable("UIForm.txt",
               "#\tId\t\tAssetName\tUIGroupName\tAllowMultiInstance\tPauseCoveredUIForm\n"
               "\t1\tMenu\tMenuForm\tDefault\tFalse\tTrue\n"
               "\t2\t\tGameForm\tDefault\tTrue\tFalse\n");
    DataTableExtension::LoadDataTable(m_tables, "UIForm", "Assets/GameMain/DataTables/UIForm.txt",
                                      fw::UserData(&m_marker));
    ASSERT_TRUE(m_tables->HasDataTable<Vostrel::DRUIForm>());
    Pump();

    const auto* table = m_tables->GetDataTable<Vostrel::DRUIForm>();
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetDataRow(2)->AssetName(), "GameForm");
    EXPECT_EQ(m_loaded, (std::vector<std::string>{"Assets/GameMain/DataTables/UIForm.txt"}));
    EXPECT_EQ(m_loadedOwnData, (std::vector<bool>{true}));
    EXPECT_TRUE(m_failed.empty());
}

// "Sound_Extra" splits at the underscore: "Sound" picks the row type DRSound and "Extra" becomes
// the table's name. The unnamed DRSound table is a separate one and must not appear.
TEST_F(LoadDataTableTest, SecondNamePartNamesTheTable) {
    WriteTable("Sound_Extra.txt", "\t7\t\tjump\t0\tfalse\t1\t0\t10\n");
    DataTableExtension::LoadDataTable(m_tables, "Sound_Extra", "Assets/GameMain/DataTables/Sound_Extra.txt", {});
    EXPECT_FALSE(m_tables->HasDataTable<Vostrel::DRSound>());
    ASSERT_TRUE(m_tables->HasDataTable<Vostrel::DRSound>("Extra"));
    Pump();
    EXPECT_EQ(m_tables->GetDataTable<Vostrel::DRSound>("Extra")->GetDataRow(7)->AssetName(), "jump");
}

TEST_F(LoadDataTableTest, ResourcesResolvesByTheNamingRule) {
    DataTableExtension::LoadDataTable(m_tables, "Resources", "Assets/GameMain/DataTables/Missing.txt", {});
    // The table is created before the file is read, so it exists even though the load then fails.
    EXPECT_TRUE(m_tables->HasDataTable<Vostrel::DRResources>());
    eng::LogCapture log;
    Pump();
    EXPECT_TRUE(log.Contains("Missing.txt", eng::LogLevel::Error));
    EXPECT_EQ(m_failed, (std::vector<std::string>{"Assets/GameMain/DataTables/Missing.txt"}));
}

TEST_F(LoadDataTableTest, RefusedLoadsEndAsFailuresThatNameTheTable) {
    WriteTable("Any.txt", "\t1\t\tx\t0\tfalse\t1\t0\t10\n");
    // The file name need not match the table name. This load also fills the unnamed DRSound table,
    // which the "Sound" case below needs in order to be refused as a duplicate.
    DataTableExtension::LoadDataTable(m_tables, "Sound", "Assets/GameMain/DataTables/Any.txt", {});
    Pump();
    ASSERT_EQ(m_loaded, std::vector<std::string>{"Assets/GameMain/DataTables/Any.txt"});
    struct Case {
        fw::DataTableComponent* component;
        const char* name;
        const char* reason;
    };
    // "Sound__" has two underscores and is refused even though its extra parts are empty. "_Sound"
    // has an empty first part, so the lookup is for the bare prefix "Vostrel.DR".
    const Case cases[] = {
        {m_tables, "Sound_Extra_More", "'Sound_Extra_More': a table name has at most one '_'"},
        {m_tables, "Music", "'Music': there is no row type 'Vostrel.DRMusic'"},
        {m_tables, "_Sound", "'_Sound': there is no row type 'Vostrel.DR'"},
        {m_tables, "Sound__", "'Sound__': a table name has at most one '_'"},
        {m_tables, "", "the data table's name is empty"},
        {m_tables, "Sound", "'Sound' already exists"},
        {nullptr, "UIForm", "'UIForm': there is no data-table component"},
    };
    std::vector<std::string> expectedFailures;
    // Each refusal is logged during the call itself with reason and asset, and also has to end as
    // a failure event. That includes the case with a null component, so the event cannot depend on
    // that pointer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string asset = std::string("Assets/GameMain/DataTables/") + c.name + ".txt";
        eng::LogCapture log;
        DataTableExtension::LoadDataTable(c.component, c.name, asset, fw::UserData(&m_marker));
        EXPECT_TRUE(log.Contains(c.reason, eng::LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(asset, eng::LogLevel::Error)) << log.Text();
        expectedFailures.push_back(asset);
    }
    // A refused load must leave no table behind, so only the one from the first load is there.
    EXPECT_EQ(m_tables->Manager().Count(), 1);
    Pump();
    EXPECT_EQ(m_loaded, std::vector<std::string>{"Assets/GameMain/DataTables/Any.txt"});
    EXPECT_EQ(m_failed, expectedFailures);
}

TEST_F(LoadDataTableTest, RegisteredRowTypeBecomesLoadable) {
    // The registered name need not match the C++ class: here a second name leads to DREntity, and
    // the table is then found through that class. Only creation is checked, so no file is written
    // and nothing is pumped.
    DataTableExtension::RegisterDataRowType<Vostrel::DREntity>("Vostrel.DRTestOnly");
    EXPECT_TRUE(DataTableExtension::HasDataRowType("Vostrel.DRTestOnly"));
    DataTableExtension::LoadDataTable(m_tables, "TestOnly_A", "Assets/GameMain/DataTables/Any.txt", {});
    EXPECT_TRUE(m_tables->HasDataTable<Vostrel::DREntity>("A"));
}

}  // namespace data_table_extension_test
