// The shipped data files agree with what the code asks of them.
#include "shell/asset_utility.h"
#include "shell/data_rows.h"

#include "framework/core/data_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// PARKOUR_SOURCE_DIR is a string literal joined to the suffix at compile time, so the tests read
// the data of the source tree whatever directory they are started from.
const std::filesystem::path kData = PARKOUR_SOURCE_DIR "/GameMain";

// Binary mode keeps the bytes as they are on disk, with no line-end translation before the parsers
// see them. A file that cannot be opened gives empty text and no error here.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// ASSERT_TRUE returns from the function it stands in and so needs a void one, which is why the
// table is an out parameter. A failed parse is reported with the table's own message and ends this
// helper, not the test that called it.
template <class Row>
void LoadTable(fw::DataTable<Row>& table, const char* file) {
    std::string error;
    ASSERT_TRUE(table.ParseData(ReadFile(kData / "DataTables" / file), {}, &error)) << error;
}

// Collects the group names of each UIComponent found at any depth of the boot scene. The walk uses
// an explicit stack instead of recursion, and since the result is a set, neither visiting order
// nor duplicate names matter.
std::set<std::string> BootSceneUIGroups() {
    auto scene = nlohmann::json::parse(ReadFile(kData / "Scenes/Boot.scene.json"));
    std::set<std::string> groups;
    std::vector<nlohmann::json> stack(scene["objects"].begin(), scene["objects"].end());
    while (!stack.empty()) {
        // Copied, not referenced: pop_back destroys the element, and the push_back of its children
        // may move the rest.
        nlohmann::json node = stack.back();
        stack.pop_back();
        // Objects without components or children are normal; the empty array given as default lets
        // both loops pass over them.
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            if (c["type"] == "UIComponent") {
                for (const auto& g : c["uiGroups"]) groups.insert(g["name"].get<std::string>());
            }
        }
        for (const auto& child : node.value("children", nlohmann::json::array())) stack.push_back(child);
    }
    return groups;
}

TEST(GameDataTest, EveryFormRowNamesItsFormAndAnExistingGroup) {
    fw::DataTable<Vostrel::DRUIForm> forms;
    LoadTable(forms, "UIForm.txt");
    const char* names[] = {"LoadForm",    "MenuForm",    "GameForm",      "SetForm",            "SkinForm",
                           "HintForm",    "GameWinForm", "ExcessiveForm", "SelectCharacterForm"};
    const std::set<std::string> groups = BootSceneUIGroups();
    // Without this stop, a scene that yields no groups would show up as nine wrong rows instead of
    // one wrong scene.
    ASSERT_FALSE(groups.empty());
    // Ids start at 1 and the array at 0, so id 1 is checked against names[0], LoadForm, and id 9
    // against names[8], SelectCharacterForm. Reordering the array breaks the match.
    for (int id = 1; id <= 9; ++id) {
        const Vostrel::DRUIForm* row = forms.GetDataRow(id);
        ASSERT_NE(row, nullptr) << "form " << id;
        EXPECT_EQ(row->AssetName(), names[id - 1]);
        EXPECT_TRUE(groups.count(row->UIGroupName())) << row->UIGroupName();
        EXPECT_FALSE(row->PauseCoveredUIForm()) << "a resume must never stop a covered form's routines";
    }
}

TEST(GameDataTest, EverySoundTheGamePlaysHasARow) {
    fw::DataTable<Vostrel::DRSound> sounds;
    LoadTable(sounds, "Sound.txt");
    // Together with the loop below this makes 19 ids: four single ones and 102 to 116. Id 101 is
    // not among them, so a table without it still passes.
    std::vector<int> ids = {0, 1, 100, 200};
    for (int id = 102; id <= 116; ++id) ids.push_back(id);
    for (int id : ids) EXPECT_NE(sounds.GetDataRow(id), nullptr) << "sound " << id;
    EXPECT_TRUE(sounds.GetDataRow(0)->Loop());
    EXPECT_FALSE(sounds.GetDataRow(200)->Loop());
}

// Each row's id and the asset it names, as the game asks for it by name.
using NamedAssets = std::vector<std::pair<int, std::string>>;

// The row type picks the table layout, and toAsset turns a row's short name into the full asset
// name. Ids are kept beside the names so that a failure can point to the row.
template <class Row>
NamedAssets RowAssets(const char* file, std::string (*toAsset)(std::string_view)) {
    fw::DataTable<Row> table;
    LoadTable(table, file);
    NamedAssets assets;
    for (const Row* row : table.GetAllDataRows()) assets.emplace_back(row->Id(), toAsset(row->AssetName()));
    return assets;
}

// Maps an asset name to a file by swapping the prefix for kData:
// "Assets/GameMain/Scenes/Boot.scene.json" is looked up as Scenes/Boot.scene.json below GameMain.
// A directory does not count as shipped.
bool AssetShips(const std::string& asset) {
    constexpr std::string_view kPrefix = "Assets/GameMain/";
    // The prefix test must come first, because substr throws when the name is shorter than the
    // prefix.
    return asset.starts_with(kPrefix) && std::filesystem::is_regular_file(kData / asset.substr(kPrefix.size()));
}

// Every table whose rows name assets: a row naming a file that is not shipped fails at run time, far from here.
TEST(GameDataTest, EveryAssetATableRowNamesExists) {
    using Vostrel::AssetUtility;
    // Each lambda hides its row type behind one signature, so tables of different types fit in one
    // array. A table is read only when the loop below calls its function.
    const std::pair<const char*, std::function<NamedAssets()>> tables[] = {
        {"Entity.txt", [] { return RowAssets<Vostrel::DREntity>("Entity.txt", &AssetUtility::GetEntityAsset); }},
        {"UIForm.txt", [] { return RowAssets<Vostrel::DRUIForm>("UIForm.txt", &AssetUtility::GetUIFormAsset); }},
        {"Sound.txt", [] { return RowAssets<Vostrel::DRSound>("Sound.txt", &AssetUtility::GetSoundAsset); }},
    };
    for (const auto& [file, assets] : tables) {
        for (const auto& [id, asset] : assets()) {
            EXPECT_TRUE(AssetShips(asset)) << file << " row " << id << " names " << asset << ", which is not shipped";
        }
    }
    // The Scene table names the level scenes, which the courses bring. None is shipped yet; once one is, this
    // fails, and the Scene table belongs in the list above.
    for (const auto& [id, asset] : RowAssets<Vostrel::DRScene>("Scene.txt", &AssetUtility::GetSceneAsset)) {
        EXPECT_FALSE(AssetShips(asset)) << "Scene.txt row " << id << " names " << asset
                                        << ", which now ships: check the Scene table with the others";
    }
}

// LoadTable's own assertion is the check for the entity table; the scene table is also sampled at
// row 2.
TEST(GameDataTest, TheOtherTablesParse) {
    fw::DataTable<Vostrel::DREntity> entities;
    LoadTable(entities, "Entity.txt");
    fw::DataTable<Vostrel::DRScene> scenes;
    LoadTable(scenes, "Scene.txt");
    EXPECT_EQ(scenes.GetDataRow(2)->AssetName(), "NewPrisonTower");
}

}  // namespace
