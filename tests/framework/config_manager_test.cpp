/*
 * Feeds tab-separated config text, added pairs and files on disk to a config manager and checks
 * the stored values, the typed getters and the error texts. Parsing is tested directly through
 * ParseData and also through ReadData, where the resource manager loads the file and the callbacks
 * run during its Update. A text with a bad line must add nothing, while configs that were there
 * before stay.
 */
#include "framework/core/config_manager.h"

#include "framework/core/resource_manager.h"
#include "tests/framework/framework_test.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ConfigManagerTest : public fw::test::FrameworkTest {
protected:
    // m_config is built from m_resources, which therefore has to stay declared first: members are
    // built in declaration order and destroyed in reverse.
    ConfigManagerTest() : m_config(m_resources) {}

    fw::ResourceManager m_resources;
    fw::ConfigManager m_config;
};

TEST_F(ConfigManagerTest, ParsesNamesAndValuesFromTabCells) {
    // Mixes a byte order mark before the first #, both kinds of line end, a blank line, quoted
    // cells, cells past the fourth, and spaces around a number.
    const std::string text =
        "\xEF\xBB\xBF#\tName\tComment\tValue\r\n"
        "#\tstring\tstring\tstring\r\n"
        "\r\n"
        "\tGame.Id\tthe game's id\t5\r\n"
        "\t\"Scene.Menu\"\t\"quoted\"\t\"Menu Scene\"\textra\tcells\r\n"
        "\tSound.On\t\tTRUE\n"
        "\tSpeed\t\t 2.5 \n"
        "\tEmpty\t\t\n";
    std::string error;
    ASSERT_TRUE(m_config.ParseData(text, &error)) << error;
    EXPECT_EQ(m_config.Count(), 5);
    EXPECT_EQ(m_config.GetInt("Game.Id"), 5);
    EXPECT_EQ(m_config.GetString("Scene.Menu"), "Menu Scene");
    EXPECT_TRUE(m_config.GetBool("Sound.On"));
    EXPECT_FLOAT_EQ(m_config.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(m_config.HasConfig("Empty"));
    // An empty value is still a value, so the default isn't used.
    EXPECT_EQ(m_config.GetString("Empty", "default"), "");
    EXPECT_FALSE(m_config.HasConfig("#"));
}

TEST_F(ConfigManagerTest, ABadLineFailsTheWholeFile) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"too few cells", "\tA\t\t1\n#\n\tB\t\n", "cfg.txt:3: expected at least 4 tab-separated cells, found 3"},
        {"empty name", "\tA\t\t1\n\t\"\"\tc\t2\n", "cfg.txt:2: the config name (cell 1) is empty"},
        {"duplicate in file", "\tA\t\t1\r\n\r\n\tA\t\t2\r\n", "cfg.txt:3: duplicate config 'A' (first at line 1)"},
        {"already defined", "\tB\t\t1\n\tKept\t\t2\n", "cfg.txt:2: config 'Kept' is already defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::ConfigManager config(m_resources);
        ASSERT_TRUE(config.AddConfig("Kept", "yes"));
        std::string error;
        EXPECT_FALSE(config.ParseData(c.text, &error, "cfg.txt"));
        EXPECT_EQ(error, c.error);
        // Only Kept is left. A, or B in the last case, stood on a good line above the bad one, so
        // nothing may remain of a text that fails further down.
        EXPECT_EQ(config.Count(), 1);
        EXPECT_FALSE(config.HasConfig("A"));
        EXPECT_FALSE(config.HasConfig("B"));
    }
}

TEST_F(ConfigManagerTest, TypedGettersFallBackToTheDefaultWithAWarning) {
    struct Case {
        std::string value;
        bool asBool;
        int asInt;
        float asFloat;
        // Whether each getter must log a warning, which it does when the text can't be read in
        // full as its type. So 3.75 is a float but neither an int nor a bool, 12abc is none of the
        // three, and 99999999999 is too large for an int yet fits a float.
        bool boolWarns, intWarns, floatWarns;
    };
    // Defaults below: bool true, int -7, float -7.5.
    const Case cases[] = {
        {"1", true, 1, 1.0f, false, false, false},
        {"0", false, 0, 0.0f, false, false, false},
        {"false", false, -7, -7.5f, false, true, true},
        {"True", true, -7, -7.5f, false, true, true},
        {"12abc", true, -7, -7.5f, true, true, true},
        {"3.75", true, -7, 3.75f, true, true, false},
        {"-42", true, -42, -42.0f, true, false, false},
        {"99999999999", true, -7, 99999999999.0f, true, true, false},
        {"", true, -7, -7.5f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value '" + c.value + "'");
        fw::ConfigManager config(m_resources);
        ASSERT_TRUE(config.AddConfig("Key.Name", c.value));
        {
            // One capture per getter, so a warning from one isn't counted against the next.
            eng::LogCapture log;
            EXPECT_EQ(config.GetBool("Key.Name", true), c.asBool);
            EXPECT_EQ(log.Contains("'Key.Name'", eng::LogLevel::Warn), c.boolWarns);
        }
        {
            eng::LogCapture log;
            EXPECT_EQ(config.GetInt("Key.Name", -7), c.asInt);
            EXPECT_EQ(log.Contains("'Key.Name'", eng::LogLevel::Warn), c.intWarns);
        }
        {
            eng::LogCapture log;
            EXPECT_FLOAT_EQ(config.GetFloat("Key.Name", -7.5f), c.asFloat);
            EXPECT_EQ(log.Contains("'Key.Name'", eng::LogLevel::Warn), c.floatWarns);
        }
        EXPECT_EQ(config.GetString("Key.Name", "d"), c.value);
    }
}

TEST_F(ConfigManagerTest, AbsentNamesGiveDefaultsQuietly) {
    eng::LogCapture log;
    EXPECT_TRUE(m_config.GetBool("Nope", true));
    EXPECT_EQ(m_config.GetInt("Nope", 3), 3);
    EXPECT_FLOAT_EQ(m_config.GetFloat("Nope", 1.5f), 1.5f);
    EXPECT_EQ(m_config.GetString("Nope", "x"), "x");
    EXPECT_EQ(m_config.GetInt("Nope"), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0);
}

TEST_F(ConfigManagerTest, AddAndRemove) {
    EXPECT_TRUE(m_config.AddConfig("A", "1"));
    EXPECT_FALSE(m_config.AddConfig("A", "2"));
    EXPECT_FALSE(m_config.AddConfig("", "2"));
    EXPECT_EQ(m_config.GetInt("A"), 1);
    EXPECT_TRUE(m_config.RemoveConfig("A"));
    EXPECT_FALSE(m_config.RemoveConfig("A"));
    EXPECT_FALSE(m_config.HasConfig("A"));
    EXPECT_EQ(m_config.Count(), 0);
}

TEST(ConfigManagerReadTest, ReadDataLoadsThroughTheResourceManager) {
    std::string pattern = (fs::temp_directory_path() / "fw_config_test_XXXXXX").string();
    // mkdtemp overwrites the six X's in the string's own buffer, so pattern holds the real path
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "Configs");
    std::ofstream(root / "Configs/DefaultConfig.txt", std::ios::binary) << "#\tName\n\tScene.Menu\t\tMenu\n";
    std::ofstream(root / "Configs/Broken.txt", std::ios::binary) << "\tA\t\t1\n\tB\n";

    fw::ResourceManager resources;
    resources.SetDataRoot(root);
    resources.SetEditorMode(true);
    fw::ConfigManager config(resources);
    std::vector<std::string> events;
    fw::ReadDataCallbacks callbacks;
    // The cast must match the type passed to ReadData exactly; 42 is an int. With another type
    // any_cast would throw.
    callbacks.success = [&](const std::string& name, float, const fw::UserData& data) {
        events.push_back("ok " + name + " " + std::to_string(std::any_cast<int>(data)));
    };
    callbacks.failure = [&](const std::string& name, const std::string& error, const fw::UserData&) {
        events.push_back("fail " + name + ": " + error);
    };
    // The Assets/GameMain/ prefix stands for the data root, so this finds
    // Configs/DefaultConfig.txt under the temporary folder.
    config.ReadData("Assets/GameMain/Configs/DefaultConfig.txt", 0, 42, callbacks);
    config.ReadData("Assets/GameMain/Configs/Broken.txt", 0, 0, callbacks);
    EXPECT_TRUE(events.empty());
    resources.Update(0.0f, 0.0f);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "ok Assets/GameMain/Configs/DefaultConfig.txt 42");
    EXPECT_TRUE(Contains(events[1], "fail Assets/GameMain/Configs/Broken.txt: Assets/GameMain/Configs/Broken.txt:2: "
                                    "expected at least 4"))
        << events[1];
    EXPECT_EQ(config.GetString("Scene.Menu"), "Menu");
    EXPECT_FALSE(config.HasConfig("A"));
    fs::remove_all(root);
}

}  // namespace
