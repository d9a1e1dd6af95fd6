/*
 * Checks how Settings merges JSON layers with single overrides, turns the stored text into typed
 * values, and keeps secrets out of errors and the log. Most tests write a small JSON file into a
 * temporary directory, load it with LoadLayer and read the flattened names back through the
 * getters. The conversion tests skip the file and store text with Override, then look at both the
 * returned value and the warnings captured. The last part covers where the user's configuration
 * file is looked for, and changes environment variables for that while it runs.
 */
#include "engine/core/settings.h"

#include "engine/core/log.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory and log capture, so files and messages of one test do not
// reach the next.
class SettingsTest : public eng::test::EngineTest {
protected:

    fs::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream dies at the end of its statement, which flushes and closes the file
        // before LoadLayer opens it.
        const fs::path file = m_dir / name;
        std::ofstream(file) << text;
        return file;
    }

    // Loads a file that must load.
    void Load(Settings& settings, const fs::path& file) {
        std::string error;
        // A failed ASSERT leaves only this helper, not the calling test; the checks that follow
        // there still run, on settings that lack the layer.
        ASSERT_TRUE(settings.LoadLayer(file, &error)) << error;
    }

    // Must stay declared before m_dir: members are initialised in declaration order, and m_dir
    // reads its path from here.
    test_support::TempDir m_temp{"settings_test"};
    const fs::path m_dir = m_temp.Path();
    LogCapture m_log;
};

TEST_F(SettingsTest, NestedObjectsFlattenToDottedNames) {
    Settings s;
    Load(s, Write("a.json", R"({"sdk": {"main_url": "http://127.0.0.1:8080", "allow_loopback_http": true,
                                        "aes": {"password": ""}},
                                "count": 3, "ratio": 0.5, "host.reward_result": "fail", "empty": {}})"));
    EXPECT_EQ(s.GetString("sdk.main_url"), "http://127.0.0.1:8080");
    EXPECT_TRUE(s.GetBool("sdk.allow_loopback_http", false));
    EXPECT_TRUE(s.Has("sdk.aes.password"));
    // An empty string is a value like any other, so the fallback is not used.
    EXPECT_EQ(s.GetString("sdk.aes.password", "fallback"), "");
    EXPECT_EQ(s.GetInt("count", 0), 3);
    // A number can be read as text too: 3 comes back as "3".
    EXPECT_EQ(s.GetString("count"), "3");
    EXPECT_DOUBLE_EQ(s.GetFloat("ratio", 0), 0.5);
    EXPECT_EQ(s.GetString("host.reward_result"), "fail");
    // Names exist for values only. The objects on the way to a value, and an object with nothing
    // in it, leave no entry.
    EXPECT_FALSE(s.Has("sdk"));
    EXPECT_FALSE(s.Has("sdk.aes"));
    EXPECT_FALSE(s.Has("empty"));
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
}

TEST_F(SettingsTest, LaterLayersOverrideAndOverridesBeatEveryLayer) {
    Settings s;
    Load(s, Write("defaults.json", R"({"sdk": {"main_url": "http://default", "privacy_subject": "S"}, "n": 1})"));
    // Set between the two files on purpose: n goes from 1 to 5, and the 2 in user.json must not
    // replace it although it is loaded later.
    s.Override("n", "5");
    Load(s, Write("user.json", R"({"sdk": {"main_url": "http://user"}, "n": 2})"));
    EXPECT_EQ(s.GetString("sdk.main_url"), "http://user");
    // Layers merge name by name. user.json has an "sdk" object without privacy_subject, and the
    // value from defaults.json stays.
    EXPECT_EQ(s.GetString("sdk.privacy_subject"), "S");
    EXPECT_EQ(s.GetInt("n", 0), 5);
    s.Override("sdk.main_url", "http://cli");
    EXPECT_EQ(s.GetString("sdk.main_url"), "http://cli");
    // Clear drops layers and overrides alike; n had a value in both.
    s.Clear();
    EXPECT_FALSE(s.Has("sdk.main_url"));
    EXPECT_FALSE(s.Has("n"));
}

// A user without a settings file is an ordinary case, so absence counts as success and leaves the
// error text empty.
TEST_F(SettingsTest, MissingFileLoadsNothingAndSucceeds) {
    Settings s;
    std::string error;
    EXPECT_TRUE(s.LoadLayer(m_dir / "absent.json", &error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(s.Has("anything"));
}

TEST_F(SettingsTest, BadFilesFailNamingTheFileAndLoadNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;  // pieces of the error
    };
    // Positions count from 1. In syntax.json the word oops starts after two spaces on the third
    // line, hence 3:3. In list.json the name is reported in full, as 'b.c', with the line of the
    // value.
    const Case cases[] = {
        {"syntax.json", "{\n  \"a\": 1,\n  oops\n}", {"syntax.json:3:3:", "not valid JSON"}},
        {"truncated.json", "{\"a\": ", {"truncated.json:1:", "not valid JSON"}},
        {"empty.json", "", {"empty.json:1:", "not valid JSON"}},
        {"array.json", "[1, 2]", {"array.json", "expected a JSON object at the top, got array"}},
        {"list.json",
         "{\"a\": \"fine\",\n \"b\": {\"c\": [1]}}",
         {"list.json:2: 'b.c' must be a string, number or bool"}},
        {"null.json", R"({"a": null})", {"null.json:1: 'a' must be a string, number or bool, got null"}},
        {"overflow.json", "{\"a\": 1,\n \"b\": 1e400}", {"overflow.json:2:", "number is out of range"}},
        {"negative_overflow.json", "{\"a\": -1e999}", {"negative_overflow.json:1:", "number is out of range"}},
        {"deep.json", std::string(10000, '[') + std::string(10000, ']'), {"deep.json:1:", "nested deeper than"}},
        {"deep_objects.json",
         "{\"a\": " +
             [] {
                 // The loop opens 10000 objects inside the outer one, so 10001 braces close them.
                 // The text is well formed, and depth is the one thing left to refuse.
                 std::string text;
                 for (int i = 0; i < 10000; ++i) text += "{\"a\": ";
                 return text + "1" + std::string(10001, '}');
             }(),
         {"deep_objects.json:1:", "nested deeper than"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        // Stored before the load, to show that a failed load leaves earlier values alone.
        s.Override("kept", "yes");
        std::string error;
        EXPECT_FALSE(s.LoadLayer(Write(c.name, c.text), &error));
        for (const std::string& piece : c.expected) EXPECT_NE(error.find(piece), std::string::npos) << error;
        // Several files hold a good "a" ahead of the fault, such as list.json. A loader that
        // stored values while reading would leave it behind.
        EXPECT_FALSE(s.Has("a"));
        EXPECT_EQ(s.GetString("kept"), "yes");
    }
}

TEST_F(SettingsTest, ParseErrorsDoNotQuoteTheFile) {
    // The parser's own message quotes the text it stopped at: here a secret.
    for (const char* text : {R"({"sdk": {"aes": {"password": "hunter2" x}}})", R"({"sdk.aes.iv": "hunter2)"}) {
        Settings s;
        std::string error;
        EXPECT_FALSE(s.LoadLayer(Write("leak.json", text), &error));
        EXPECT_NE(error.find("leak.json:1:"), std::string::npos) << error;
        // Searches for a part of the secret, so that a shortened quote is caught as well.
        EXPECT_EQ(error.find("hunter"), std::string::npos) << error;
    }
}

// Unlike a missing file, a path that exists but is no readable file must fail.
TEST_F(SettingsTest, DirectoryIsAnError) {
    Settings s;
    std::string error;
    EXPECT_FALSE(s.LoadLayer(m_dir, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(SettingsTest, BoolParsing) {
    struct Case {
        const char* text;
        std::optional<bool> value;  // empty: not a bool, the fallback comes back with a warning
    };
    // Upper and lower case are equal, and 1 and 0 count as bools. Nothing is trimmed: " true" with
    // its leading space is not a bool.
    const Case cases[] = {
        {"true", true},          {"TRUE", true}, {"True", true},        {"1", true},        {"false", false},
        {"FaLsE", false},        {"0", false},   {"yes", std::nullopt}, {"", std::nullopt}, {"2", std::nullopt},
        {" true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        s.Override("flag.enabled", c.text);
        // A new capture for each case, so the count of warnings starts at zero.
        LogCapture log(LogLevel::Warn);
        if (c.value) {
            // Asks with both fallbacks: with one alone, a getter that just returned its fallback
            // could pass.
            EXPECT_EQ(s.GetBool("flag.enabled", true), *c.value);
            EXPECT_EQ(s.GetBool("flag.enabled", false), *c.value);
            EXPECT_EQ(log.Count(LogLevel::Warn), 0);
        } else {
            EXPECT_TRUE(s.GetBool("flag.enabled", true));
            EXPECT_FALSE(s.GetBool("flag.enabled", false));
            EXPECT_TRUE(log.Contains("flag.enabled", LogLevel::Warn)) << log.Text();
        }
    }
}

TEST_F(SettingsTest, NumbersThatDoNotParseGiveTheFallbackAndAWarning) {
    Settings s;
    s.Override("a.int", "1.5");
    s.Override("a.float", "fast");
    s.Override("a.neg", "-12");
    s.Override("a.exp", "2.5e2");
    LogCapture log(LogLevel::Warn);
    EXPECT_EQ(s.GetInt("a.int", 9), 9);
    EXPECT_TRUE(log.Contains("a.int", LogLevel::Warn));
    EXPECT_DOUBLE_EQ(s.GetFloat("a.float", 0.25), 0.25);
    EXPECT_TRUE(log.Contains("a.float", LogLevel::Warn));
    EXPECT_EQ(s.GetInt("a.neg", 0), -12);
    EXPECT_DOUBLE_EQ(s.GetFloat("a.exp", 0), 250.0);
    EXPECT_DOUBLE_EQ(s.GetFloat("a.neg", 0), -12.0);
    // Just a.int and a.float warn. The reads of "-12" and "2.5e2" parse and add nothing.
    EXPECT_EQ(log.Count(LogLevel::Warn), 2);
}

// The part after the last dot must match as a whole, in either case: x.SECRET is secret, while
// password.hint ends in hint, and ivy and keyboard merely begin like secret words.
TEST(SettingsSecrets, LastSegmentDecides) {
    for (const char* key : {"sdk.aes.password", "sdk.aes.salt", "sdk.aes.iv", "api.key", "secret", "x.SECRET"}) {
        EXPECT_TRUE(Settings::IsSecret(key)) << key;
    }
    for (const char* key : {"sdk.main_url", "sdk.aes", "password.hint", "sdk.keyboard", "ivy", ""}) {
        EXPECT_FALSE(Settings::IsSecret(key)) << key;
    }
}

TEST_F(SettingsTest, SecretValuesNeverReachTheLog) {
    // Created before the overrides, so that whatever Override logs is captured too.
    LogCapture log;
    Settings s;
    s.Override("sdk.aes.password", "hunter2");
    s.Override("sdk.main_url", "http://visible");
    EXPECT_FALSE(s.GetBool("sdk.aes.password", false));  // not a bool: warns about it
    EXPECT_EQ(s.GetInt("sdk.aes.password", 4), 4);
    EXPECT_EQ(s.GetString("sdk.aes.password"), "hunter2");
    EXPECT_TRUE(log.Contains("sdk.aes.password")) << log.Text();
    EXPECT_EQ(log.Text().find("hunter2"), std::string::npos) << log.Text();
    // Shows that ordinary values do get logged; without this, the absence of the secret would
    // prove little.
    EXPECT_TRUE(log.Contains("http://visible"));
}

// Sets or removes an environment variable for a scope and puts the former state back at its end.
// The environment belongs to the whole process, so a change left behind would reach later tests.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string before the change, because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from one set to an
        // empty string.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Just the pointer is kept and the destructor reads it again, so the name must outlive the
    // object; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsUserConfig, FollowsTheXdgRules) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(Settings::UserConfigPath(), fs::path("/tmp/cfg/parkour/settings.json"));
    }
    // Lives to the end of the test, so both blocks below fall back to this home directory.
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Settings::UserConfigPath(), fs::path("/home/someone/.config/parkour/settings.json"));
    }
    {
        // The XDG rules accept absolute paths only, so a relative one is treated as if the
        // variable were unset.
        ScopedEnv config("XDG_CONFIG_HOME", "relative/dir");
        EXPECT_EQ(Settings::UserConfigPath(), fs::path("/home/someone/.config/parkour/settings.json"));
    }
}

}  // namespace
}  // namespace eng
