/*
 * Checks how the data row types fill themselves from one table row, either a line of tab-separated
 * text or a range of bytes, and how fw::DataTable acts when a row fails. Text rows leave the first
 * cell empty, hold the id in the second and a comment in the third, with the values after that;
 * byte rows have no such filler and start with the id. A row reports bad input by returning false,
 * and the table turns that into an error text that locates the row.
 */
#include "shell/data_rows.h"

#include "framework/core/binary_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace data_rows_test {

using Vostrel::DREntity;
using Vostrel::DRResources;
using Vostrel::DRScene;
using Vostrel::DRSound;
using Vostrel::DRUIForm;

// A failing case gives only its name, line and `ok`; the defaults fill the rest, which is not
// compared.
struct SoundCase {
    const char* name;
    std::string line;
    bool ok;
    int id = 0;
    std::string assetName = "";
    int priority = 0;
    bool loop = false;
    float volume = 0;
    float spatialBlend = 0;
    float maxDistance = 0;
};

TEST(DRSoundText, ParsesTheColumnsByNumber) {
    // Cells count from 0: id in 1, asset name in 3, the other values in 4 to 8, so a row needs
    // nine cells and further ones are ignored. Quotes are stripped from both ends of a cell until
    // another character stops it, so the inner spaces and "b" survive. Booleans are true or false
    // in any letter case, never 1 or yes, and 3.5 is refused as a priority, not cut to 3.
    const SoundCase cases[] = {
        {"empty comment column", "\t10\t\tclick\t3\tTrue\t0.5\t0\t25", true, 10, "click", 3, true, 0.5f, 0, 25},
        {"extra cells ignored", "\t11\tBGM\tmusic\t-1\tFALSE\t1\t0.25\t100\textra\tcells", true, 11, "music", -1,
         false, 1, 0.25f, 100},
        {"quotes trimmed, inner quotes and spaces kept", "\t\"12\"\t\t\"\" a \"b\" \"\"\t\" 5 \"\ttRuE\t1\t1\t1", true,
         12, " a \"b\" ", 5, true, 1, 1, 1},
        {"empty asset name", "\t13\t\t\t0\tfalse\t0\t0\t0", true, 13, "", 0, false, 0, 0, 0},
        {"digit 1 for a boolean", "\t14\t\tclick\t3\t1\t0.5\t0\t25", false},
        {"word yes for a boolean", "\t14\t\tclick\t3\tyes\t0.5\t0\t25", false},
        {"too few cells", "\t15\t\tclick\t3\ttrue\t0.5\t0", false},
        {"bad id", "\t1x\t\tclick\t3\ttrue\t0.5\t0\t25", false},
        {"empty id", "\t\t\tclick\t3\ttrue\t0.5\t0\t25", false},
        {"bad priority", "\t16\t\tclick\t3.5\ttrue\t0.5\t0\t25", false},
        {"bad float", "\t17\t\tclick\t3\ttrue\tloud\t0\t25", false},
    };
    for (const SoundCase& c : cases) {
        DRSound row;
        // A mismatch here ends the test, because the field checks below make sense only for a row
        // that parsed as expected.
        ASSERT_EQ(row.ParseDataRow(c.line, {}), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(row.Id(), c.id) << c.name;
        EXPECT_EQ(row.AssetName(), c.assetName) << c.name;
        EXPECT_EQ(row.Priority(), c.priority) << c.name;
        EXPECT_EQ(row.Loop(), c.loop) << c.name;
        EXPECT_EQ(row.Volume(), c.volume) << c.name;
        EXPECT_EQ(row.SpatialBlend(), c.spatialBlend) << c.name;
        EXPECT_EQ(row.MaxDistance(), c.maxDistance) << c.name;
    }
}

TEST(DRUIFormText, ReadsGroupAndFlags) {
    DRUIForm row;
    ASSERT_TRUE(row.ParseDataRow("\t100\tMenu\tMenuForm\tDefault\tfalse\tTRUE\tunused", {}));
    EXPECT_EQ(row.Id(), 100);
    EXPECT_EQ(row.AssetName(), "MenuForm");
    EXPECT_EQ(row.UIGroupName(), "Default");
    EXPECT_FALSE(row.AllowMultiInstance());
    EXPECT_TRUE(row.PauseCoveredUIForm());

    DRUIForm bad;
    // The last flag is the digit 0, which is not a boolean; in the next line that cell is missing
    // altogether.
    EXPECT_FALSE(bad.ParseDataRow("\t100\tMenu\tMenuForm\tDefault\tfalse\t0", {}));
    EXPECT_FALSE(bad.ParseDataRow("\t100\tMenu\tMenuForm\tDefault\tfalse", {}));
}

TEST(OtherRowsText, ReadTheirColumns) {
    DRScene scene;
    // Spaces around a number are accepted, so " 7 " reads as 7.
    ASSERT_TRUE(scene.ParseDataRow("\t2\tlevel\tNewEasyParkour\t 7 ", {}));
    EXPECT_EQ(scene.Id(), 2);
    EXPECT_EQ(scene.AssetName(), "NewEasyParkour");
    EXPECT_EQ(scene.BackgroundMusicId(), 7);
    EXPECT_FALSE(DRScene().ParseDataRow("\t2\tlevel\tNewEasyParkour", {}));
    EXPECT_FALSE(DRScene().ParseDataRow("\t2\tlevel\tNewEasyParkour\tseven", {}));

    DREntity entity;
    ASSERT_TRUE(entity.ParseDataRow("\t-5\t\tCharacter_3_Prefab", {}));
    EXPECT_EQ(entity.Id(), -5);
    EXPECT_EQ(entity.AssetName(), "Character_3_Prefab");
    EXPECT_FALSE(DREntity().ParseDataRow("\t5\t", {}));

    DRResources resources;
    // An explicit plus sign is allowed, as the minus sign is for the entity above.
    ASSERT_TRUE(resources.ParseDataRow("\t+9\t\tImages/coin.png\tx", {}));
    EXPECT_EQ(resources.Id(), 9);
    EXPECT_EQ(resources.AssetName(), "Images/coin.png");
    // Without the leading tab every cell moves one place to the left, so "coin" lands in the id
    // column and the row fails.
    EXPECT_FALSE(DRResources().ParseDataRow("9\tcoin", {}));
}

TEST(DataTableOfRows, OneBadRowFailsTheWholeTable) {
    fw::DataTable<DRSound> table("Sound");
    std::string error;
    const std::string text =
        "#\tId\t\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\n"
        "\t1\t\tclick\t0\tfalse\t1\t0\t10\n"
        "\t2\t\tjump\t0\t1\t1\t0\t10\n"
        "\t3\t\tland\t0\ttrue\t1\t0\t10\n";
    EXPECT_FALSE(table.ParseData(text, {}, &error));
    // Row 1 was valid, yet it is not kept: a table loads completely or stays empty.
    EXPECT_EQ(table.Count(), 0);
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
    EXPECT_NE(error.find("column 5"), std::string::npos) << error;

    // The same table object can be loaded after a failed attempt.
    ASSERT_TRUE(table.ParseData("\t1\t\tclick\t0\tfalse\t1\t0\t10\n\t3\t\tland\t0\ttrue\t1\t0\t10\n", {}, &error))
        << error;
    EXPECT_EQ(table.Count(), 2);
    EXPECT_TRUE(table.GetDataRow(3)->Loop());
}

void WriteSound(fw::BinaryWriter& writer, int id, const std::string& assetName, int priority, bool loop, float volume,
                float spatialBlend, float maxDistance) {
    // The order of these writes is the byte format DRSound reads. There are no separators or names
    // in it, so a changed order would be misread instead of noticed.
    writer.Write7BitEncodedInt32(id);
    writer.WriteString(assetName);
    writer.Write7BitEncodedInt32(priority);
    writer.WriteBoolean(loop);
    writer.WriteSingle(volume);
    writer.WriteSingle(spatialBlend);
    writer.WriteSingle(maxDistance);
}

// A bytes-form table file: each row a 7-bit-encoded length and the row's bytes.
std::vector<std::uint8_t> TableFile(const std::vector<std::vector<std::uint8_t>>& rows) {
    fw::BinaryWriter file;
    for (const auto& row : rows) {
        file.Write7BitEncodedInt32(static_cast<int>(row.size()));
        file.WriteBytes(row);
    }
    return file.Bytes();
}

TEST(BinaryRows, RoundTripThroughATable) {
    fw::BinaryWriter first;
    WriteSound(first, 200, "背景音乐", 2, true, 0.75f, 0.5f, 40.0f);
    fw::BinaryWriter second;
    // The rows are stored with id 200 before id 100, so the lookups below must go by id and not by
    // position. A negative priority has its top bits set and takes five bytes in the 7-bit
    // encoding.
    WriteSound(second, 100, "click", -3, false, 1.0f, 0.0f, 0.0f);
    ASSERT_GE(first.Size(), 2u);
    // The encoding stores seven bits per byte, lowest first, with the high bit meaning that more
    // follow. For 200 the low seven bits are 0x48, written as 0xC8, and the remaining 1 follows as
    // 0x01; 100 fits into the single byte 0x64.
    EXPECT_EQ(first.Bytes()[0], 0xC8);
    EXPECT_EQ(first.Bytes()[1], 0x01);
    EXPECT_EQ(second.Bytes()[0], 0x64);

    // Kept in a named variable because the span passed to ParseData only refers to these bytes.
    const std::vector<std::uint8_t> file = TableFile({first.Bytes(), second.Bytes()});
    fw::DataTable<DRSound> table;
    std::string error;
    ASSERT_TRUE(table.ParseData(std::span<const std::uint8_t>(file), {}, &error)) << error;
    ASSERT_EQ(table.Count(), 2);
    const DRSound* music = table.GetDataRow(200);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->AssetName(), "背景音乐");
    EXPECT_EQ(music->Priority(), 2);
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Volume(), 0.75f);
    EXPECT_EQ(music->SpatialBlend(), 0.5f);
    EXPECT_EQ(music->MaxDistance(), 40.0f);
    EXPECT_EQ(table.GetDataRow(100)->Priority(), -3);
}

TEST(BinaryRows, ReadOnlyTheirOwnRangeOfTheFile) {
    // Id 200 as C8 01, then "Car" — after two bytes that belong to something else.
    const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xC8, 0x01, 0x03, 'C', 'a', 'r', 0x64, 0x00};
    DREntity entity;
    // The arguments are start and length: bytes 2 to 7 hold the two id bytes, the string length 3
    // and "Car".
    ASSERT_TRUE(entity.ParseDataRow(bytes, 2, 6, {}));
    EXPECT_EQ(entity.Id(), 200);
    EXPECT_EQ(entity.AssetName(), "Car");

    DRResources resources;
    // Bytes 8 and 9 are id 100 and a string of length 0, so an empty name is valid.
    ASSERT_TRUE(resources.ParseDataRow(bytes, 8, 2, {}));
    EXPECT_EQ(resources.Id(), 100);
    EXPECT_EQ(resources.AssetName(), "");

    // One byte short: the string would run into the next row's bytes.
    fw::DataRowBase::TakeParseError();
    // Five bytes end at the 'a' while the string claims three characters. The error text was taken
    // just before, so the check below sees only what this call left.
    EXPECT_FALSE(DREntity().ParseDataRow(bytes, 2, 5, {}));
    EXPECT_FALSE(fw::DataRowBase::TakeParseError().empty());
    // Start 8 plus length 5 is 13, but there are only 10 bytes.
    EXPECT_FALSE(DREntity().ParseDataRow(bytes, 8, 5, {}));  // past the end of the file
    EXPECT_FALSE(DREntity().ParseDataRow(bytes, -1, 2, {}));
}

TEST(BinaryRows, TruncatedRowFailsWithoutThrowing) {
    fw::BinaryWriter scene;
    scene.Write7BitEncodedInt32(3);
    scene.WriteString("Level");
    // 300 needs two bytes, 0xAC 0x02, so dropping the last one below leaves a number whose first
    // byte announces another.
    scene.Write7BitEncodedInt32(300);
    fw::BinaryWriter form;
    form.Write7BitEncodedInt32(1);
    form.WriteString("MenuForm");
    form.WriteString("Default");
    form.WriteBoolean(true);
    form.WriteBoolean(false);
    fw::BinaryWriter sound;
    WriteSound(sound, 1, "x", 0, false, 1, 0, 0);

    const auto full = [](const fw::BinaryWriter& w) { return static_cast<int>(w.Size()); };
    // The complete rows are parsed first, so the failures below come from the missing bytes and
    // not from a wrong layout.
    DRScene sceneRow;
    ASSERT_TRUE(sceneRow.ParseDataRow(scene.Bytes(), 0, full(scene), {}));
    EXPECT_EQ(sceneRow.BackgroundMusicId(), 300);
    DRUIForm formRow;
    ASSERT_TRUE(formRow.ParseDataRow(form.Bytes(), 0, full(form), {}));
    EXPECT_EQ(formRow.UIGroupName(), "Default");
    EXPECT_TRUE(formRow.AllowMultiInstance());
    EXPECT_FALSE(formRow.PauseCoveredUIForm());

    EXPECT_FALSE(DRScene().ParseDataRow(scene.Bytes(), 0, full(scene) - 1, {}));
    EXPECT_FALSE(DRUIForm().ParseDataRow(form.Bytes(), 0, full(form) - 1, {}));
    // Two bytes short cuts through the middle of the last float.
    EXPECT_FALSE(DRSound().ParseDataRow(sound.Bytes(), 0, full(sound) - 2, {}));

    std::vector<std::uint8_t> cut = sound.Bytes();
    // TableFile writes the length of the shortened row, so the file itself is consistent and only
    // the row's content is incomplete.
    cut.resize(cut.size() - 1);
    fw::DataTable<DRSound> table;
    std::string error;
    // The temporary file bytes live until this whole call has ended, long enough for the span.
    // Rows in the byte form are reported by index from 0, not by line.
    EXPECT_FALSE(table.ParseData(std::span<const std::uint8_t>(TableFile({cut})), {}, &error));
    EXPECT_NE(error.find("row 0"), std::string::npos) << error;
}

}  // namespace data_rows_test
