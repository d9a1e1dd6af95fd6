/*
 * Tests how GameResources numbers and sorts skins, how its loads complete over frames, and how the
 * localization parsers report bad input. The GameResources instance is shared, so tests that fill
 * it clear its lists first. LoadResources and CheckForms only start the work; the results are
 * there after Tick has run some frames. The parsers instead answer at once, with a config or with
 * null and an error text.
 */
#include "shell/game_resources.h"

#include "framework_fixture.h"
#include "tests/shell/game_state_test.h"

namespace {

class GameResourcesTest : public Vostrel::test::GameStateTest {};

// The number comes from the first "Character_<digits>_Prefab" anywhere in the name, so
// "Character_x_Prefab Character_3_Prefab" gives 3. No match gives 0, leading zeros are ignored,
// and a number too large for int is held at 2147483647.
TEST_F(GameResourcesTest, SkinNumberIsTheFirstCharacterPrefabNumber) {
    const std::pair<const char*, int> cases[] = {
        {"Character_1_Prefab", 1},        {"Character_14_Prefab", 14},  {"Old Character_9_Prefab (2)", 9},
        {"Character__Prefab", 0},         {"Skin", 0},                  {"Character_x_Prefab Character_3_Prefab", 3},
        {"Character_007_Prefab", 7},      {"Character_99999999999_Prefab", 2147483647}};
    for (const auto& [name, number] : cases) EXPECT_EQ(GameResources::SkinNumber(name), number) << name;
}

TEST_F(GameResourcesTest, SkinsSortByNumberOnceAllHaveArrived) {
    GameResources& resources = GameResources::Instance();
    // Skins left in the shared list would add to the 14 that this test counts on.
    resources.skins.clear();
    const int arrival[] = {14, 2, 9, 10, 1, 3, 4, 5, 6, 7, 8, 11, 12, 13};
    for (int i = 0; i < 14; ++i) {
        auto skin = std::make_shared<eng::Template>();
        skin->name = "Character_" + std::to_string(arrival[i]) + "_Prefab";
        resources.AddSkin(skin);
        // By now 14, 2, 9 and 10 have arrived; sorted, the list would begin with 2.
        if (i == 3) {
            // Before the last one arrives the list stays in arrival order.
            EXPECT_EQ(resources.skins[0]->name, "Character_14_Prefab");
        }
    }
    ASSERT_EQ(resources.skins.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(resources.skins[static_cast<std::size_t>(i)]->name, "Character_" + std::to_string(i + 1) + "_Prefab");
    }
    resources.skins.clear();
}

// Uses the framework fixture because these loads need running frames, which the sorting test above
// does without.
class GameResourcesLoadTest : public FrameworkFixture {};

TEST_F(GameResourcesLoadTest, LoadsBothLocalizationAssetsAndAllSkinsFromTheData) {
    GameResources& resources = GameResources::Instance();
    resources.skins.clear();
    resources.textConfig.reset();
    resources.imageConfig.reset();
    resources.LoadResources();
    EXPECT_FALSE(resources.textConfig) << "loads complete on a later frame, never inside the request";
    // The requests made by LoadResources are answered during these frames; the checks below depend
    // on them.
    Tick(2);
    ASSERT_TRUE(resources.textConfig);
    ASSERT_TRUE(resources.imageConfig);
    ASSERT_EQ(resources.skins.size(), 14u);
    // Index 9 shows that the order is numeric: sorted as text, Character_10_Prefab would come
    // first.
    EXPECT_EQ(resources.skins[9]->name, "Character_10_Prefab");
    EXPECT_EQ(resources.skins[9]->root.name, "Character_10_Prefab");
    EXPECT_EQ(resources.textConfig->name, "Assets/GameMain/Res/Localization/TextData.json");
    EXPECT_FALSE(eng::Application::QuitRequested());
}

// Without the form table there is nothing to wait for: the start-up stops, and the forms never read as checked,
// so the hand-over does not go on to the game's load procedure and stop the start-up a second time.
TEST_F(GameResourcesLoadTest, CheckingFormsWithoutTheFormTableStopsTheStartUpAndNeverReportsThemChecked) {
    // Has to exist before CheckForms runs, or the error line would be missed.
    eng::LogCapture log;
    GameResources& resources = GameResources::Instance();
    resources.CheckForms();
    Tick(2);
    EXPECT_TRUE(eng::Application::QuitRequested());
    // A quit request alone would look like a normal end; the exit code marks this one as a
    // failure.
    EXPECT_EQ(eng::Application::ExitCode(), 1);
    EXPECT_TRUE(log.HasLine({"Start-up stopped", "UIForm"}, eng::LogLevel::Error)) << log.Text();
    EXPECT_FALSE(resources.FormsChecked());
}

TEST(LocalizationAssetsTest, BadEntriesNameTheFieldAndTheFile) {
    // Stands in for the lookup of asset names. An empty path means the name lies outside the data
    // folder, and any other name leads to a path that does not exist, so the two errors can be
    // told apart without real files.
    auto noFiles = [](const std::string& name) { return name == "Assets/GameMain/Outside" ? std::filesystem::path() :
                                                        std::filesystem::path("/nonexistent") / name; };
    // The second text is what the error must contain: the path of the field, with array indexes
    // from 0, or the reason for a document that is no object at all.
    const std::pair<const char*, const char*> textCases[] = {
        {R"({"fontAssets": ["Assets/GameMain/Fonts/none.ttf"]})", "fontAssets[0]: \"Assets/GameMain/Fonts/none.ttf\" does not exist"},
        {R"({"menuInfo": {"childInfos": [{"childPath": "Title", "str": "x", "font": 2}]}})", "menuInfo.childInfos[0].font"},
        {R"({"gameInfo": {"childInfos": [{"str": "x"}]}})", "gameInfo.childInfos[0].childPath"},
        {R"({"strOnline": 5})", "strOnline: expected a string"},
        {R"([1, 2])", "expected a JSON object"},
    };
    // A failed parse gives no partial config, and its message has to name both the file and the
    // field.
    for (const auto& [json, message] : textCases) {
        std::string error;
        EXPECT_EQ(ParseTextConfig(json, "TextData.json", noFiles, &error), nullptr) << json;
        EXPECT_NE(error.find("TextData.json"), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(ParseImageConfig(R"({"locked": "Assets/GameMain/Outside"})", "ImageData.json", noFiles, &error), nullptr);
    EXPECT_NE(error.find("not an asset name inside the data folder"), std::string::npos) << error;

    // Fields left out are accepted: this entry has no font and the document no other block, yet it
    // parses. A font of 2 with no fontAssets listed was refused above.
    auto config = ParseTextConfig(R"({"menuInfo": {"baseObj": "MenuForm", "childInfos": [{"childPath": "A/B", "str": "开始"}]}})",
                                  "TextData.json", noFiles, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->menuInfo.childInfos.at(0).childPath, "A/B");
    EXPECT_EQ(config->menuInfo.childInfos.at(0).str, "开始");
}

}  // namespace
