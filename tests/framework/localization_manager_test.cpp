/*
 * Tests language names and locale lookup, the localization manager's table of strings with its
 * formatting, and the loading of dictionary files. The loading tests write files to a temporary
 * directory, request them through ReadData, and receive success or failure callbacks once the
 * resource manager's Update runs. The fixture turns those callbacks into text events, which the
 * tests compare in request order. A dictionary that fails to load must leave the table as it was,
 * both with the default helper and with a replacement one.
 */
#include "framework/core/localization_manager.h"

#include "framework/core/binary_reader.h"
#include "framework/core/resource_manager.h"
#include "tests/framework/framework_test.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name records the old value. The system language test sets
        // LANGUAGE twice, and saving again would restore "xx:ko_KR:en" in place of the real value.
        if (!m_saved.contains(name)) {
            const char* old = std::getenv(name);
            // Copied into a string, because the pointer from getenv may stop being valid after a
            // later setenv or unsetenv.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Runs when the test's scope ends, also after a failed ASSERT returns early, so later tests in
    // the process see the original environment.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    // An empty optional means the variable was not set, so it is removed again and not restored as
    // an empty string.
    std::map<std::string, std::optional<std::string>> m_saved;
};

class LocalizationManagerTest : public fw::test::FrameworkTest {
protected:
    LocalizationManagerTest() : m_localization(m_resources) {}

    // Declared before m_localization, which is constructed with a reference to it and must be
    // destroyed first.
    fw::ResourceManager m_resources;
    fw::LocalizationManager m_localization;
};

TEST(LanguageTest, EveryLanguageHasAUniqueNameThatMapsBack) {
    std::set<std::string_view> names;
    // The loop relies on Vietnamese being the last enumerator and on the values running from 0
    // without gaps. The check of last + 1 further down expects an empty name there, so it fails if
    // a named language is added after it.
    const int last = static_cast<int>(fw::Language::Vietnamese);
    for (int i = 0; i <= last; ++i) {
        const auto language = static_cast<fw::Language>(i);
        const std::string_view name = fw::LanguageName(language);
        SCOPED_TRACE(i);
        EXPECT_FALSE(name.empty());
        // insert reports false in second when the name is already in the set, which catches two
        // languages sharing a name.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(fw::LanguageFromName(name), language);
    }
    EXPECT_EQ(fw::LanguageName(fw::Language::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(fw::LanguageName(fw::Language::English), "English");
    EXPECT_EQ(fw::LanguageName(fw::Language::Korean), "Korean");
    EXPECT_EQ(fw::LanguageName(static_cast<fw::Language>(last + 1)), "");
    // The lookup is case-sensitive: "English" is a name and "english" is not.
    EXPECT_EQ(fw::LanguageFromName("english"), std::nullopt);
    EXPECT_EQ(fw::LanguageFromName(""), std::nullopt);
}

TEST(LanguageTest, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        fw::Language language;
    };
    // Encoding and modifier suffixes do not affect the result, and both '_' and '-' separate the
    // parts. Region or script matters for Chinese and Portuguese: zh_TW and zh-Hant-HK are
    // Traditional, while zh alone is Simplified. Unknown languages and the C and POSIX locales
    // give Unspecified.
    const Case cases[] = {
        {"en_US.UTF-8", fw::Language::English},
        {"de_DE@euro", fw::Language::German},
        {"fr", fw::Language::French},
        {"zh_CN.UTF-8", fw::Language::ChineseSimplified},
        {"zh_TW", fw::Language::ChineseTraditional},
        {"zh-Hant-HK", fw::Language::ChineseTraditional},
        {"zh", fw::Language::ChineseSimplified},
        {"pt_BR", fw::Language::PortugueseBrazil},
        {"pt_PT.UTF-8", fw::Language::PortuguesePortugal},
        {"ja_JP", fw::Language::Japanese},
        {"nb_NO", fw::Language::Norwegian},
        {"C", fw::Language::Unspecified},
        {"POSIX", fw::Language::Unspecified},
        {"C.UTF-8", fw::Language::Unspecified},
        {"xx_YY", fw::Language::Unspecified},
        {"", fw::Language::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(fw::LanguageFromLocaleName(c.locale), c.language);
    }
}

TEST(LanguageTest, SystemLanguageReadsTheLocaleEnvironment) {
    ScopedEnvironment env;
    // LANGUAGE is a list in order of preference and wins over LC_ALL: "xx" is unknown and skipped,
    // "ko_KR" is the first match, and "en" is not reached.
    env.Set("LANGUAGE", "xx:ko_KR:en");
    env.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(fw::LocalizationManager::SystemLanguage(), fw::Language::Korean);
    env.Set("LANGUAGE", nullptr);
    EXPECT_EQ(fw::LocalizationManager::SystemLanguage(), fw::Language::French);
    env.Set("LC_ALL", nullptr);
    // Both LC_ variables must be cleared for LANG to count; a value inherited from the shell that
    // runs the tests would otherwise decide the result.
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "C");
    EXPECT_EQ(fw::LocalizationManager::SystemLanguage(), fw::Language::Unspecified);

    fw::ResourceManager resources;
    // SystemLanguage may return Unspecified, but a new manager then falls back to English. The
    // language is read at construction, so the next manager picks up the changed LANG.
    EXPECT_EQ(fw::LocalizationManager(resources).Language(), fw::Language::English);
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(fw::LocalizationManager(resources).Language(), fw::Language::Russian);
}

TEST_F(LocalizationManagerTest, UnspecifiedLanguageIsRefused) {
    m_localization.SetLanguage(fw::Language::Japanese);
    eng::LogCapture log;
    m_localization.SetLanguage(fw::Language::Unspecified);
    EXPECT_TRUE(log.Contains("Language", eng::LogLevel::Error));
    EXPECT_EQ(m_localization.Language(), fw::Language::Japanese);
    m_localization.SetLanguage(fw::Language::ChineseTraditional);
    EXPECT_EQ(m_localization.Language(), fw::Language::ChineseTraditional);
}

TEST_F(LocalizationManagerTest, RawStringsAndFormatting) {
    EXPECT_TRUE(m_localization.AddRawString("Coins", "{0} has {1} coins"));
    // A duplicate key is refused and the first text stays, as the GetRawString check below
    // confirms. The empty key is refused too, which leaves a count of 2.
    EXPECT_FALSE(m_localization.AddRawString("Coins", "other"));
    EXPECT_FALSE(m_localization.AddRawString("", "empty key"));
    EXPECT_TRUE(m_localization.AddRawString("Plain", "Hello {name}"));
    EXPECT_EQ(m_localization.Count(), 2);

    EXPECT_TRUE(m_localization.HasRawString("Coins"));
    EXPECT_EQ(m_localization.GetRawString("Coins"), "{0} has {1} coins");
    EXPECT_EQ(m_localization.GetRawString("Nope"), "");
    // Without arguments the text comes back as stored, placeholders included; formatting happens
    // only when arguments are passed.
    EXPECT_EQ(m_localization.GetString("Coins"), "{0} has {1} coins");
    EXPECT_EQ(m_localization.GetString("Coins", "Ann", 12), "Ann has 12 coins");
    // GetString marks a missing key visibly, with or without arguments, whereas GetRawString
    // returns an empty string for it.
    EXPECT_EQ(m_localization.GetString("Nope"), "<NoKey>Nope");
    EXPECT_EQ(m_localization.GetString("Nope", 1), "<NoKey>Nope");
    {
        eng::LogCapture log;
        // "{name}" cannot be filled from a positional argument. The raw text is returned and a
        // warning names the key, so a bad translation does not throw at the caller.
        EXPECT_EQ(m_localization.GetString("Plain", 1), "Hello {name}");
        EXPECT_TRUE(log.Contains("'Plain'", eng::LogLevel::Warn));
    }

    EXPECT_TRUE(m_localization.RemoveRawString("Coins"));
    EXPECT_FALSE(m_localization.RemoveRawString("Coins"));
    EXPECT_EQ(m_localization.Count(), 1);
    m_localization.RemoveAllRawStrings();
    EXPECT_EQ(m_localization.Count(), 0);
}

// Each test gets its own directory.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("fw_localization_test") {}
};

class LocalizationReadTest : public fw::test::FrameworkTest {
protected:
    LocalizationReadTest() : m_localization(m_resources) {
        m_resources.SetDataRoot(m_dir.Path());
        m_resources.SetEditorMode(true);
    }
    // Requests a file and records its outcome as "ok name" or "fail name: error". With the data
    // root set to the temporary directory, a file written as Localization/X is requested as
    // Assets/GameMain/Localization/X.
    void Read(const std::string& file) {
        fw::ReadDataCallbacks callbacks;
        callbacks.success = [this](const std::string& name, float, const fw::UserData&) {
            m_events.push_back("ok " + name);
        };
        callbacks.failure = [this](const std::string& name, const std::string& error, const fw::UserData&) {
            m_events.push_back("fail " + name + ": " + error);
        };
        m_localization.ReadData("Assets/GameMain/Localization/" + file, 0, {}, callbacks);
    }

    // Declared first so that the directory outlives both managers, which are destroyed before it.
    TempDir m_dir;
    fw::ResourceManager m_resources;
    fw::LocalizationManager m_localization;
    std::vector<std::string> m_events;
};

TEST_F(LocalizationReadTest, DefaultHelperReadsTextAndBytesDictionaries) {
    // Mixes what the text format has to accept: a byte order mark, a '#' comment line, a blank
    // line, both kinds of line ending and quoted fields. Columns are split by tabs, with the key
    // second and the value fourth, so an empty comment still needs its tab.
    m_dir.Write("Localization/English.txt",
                "\xEF\xBB\xBF#\tKey\tComment\tValue\r\n\r\n\tGame.Title\t\tParkour \xE2\x98\x85\r\n"
                "\t\"Menu.Start\"\tbutton\t\"Start\"\n");
    // The binary format is a plain run of key and value strings with no count in front.
    fw::BinaryWriter bytes;
    bytes.WriteString("Bytes.One");
    bytes.WriteString("One");
    bytes.WriteString("Bytes.Empty");
    bytes.WriteString("");
    m_dir.Write("Localization/Extra.bytes", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    Read("English.txt");
    Read("Extra.bytes");
    // ReadData only queues the request; no callback may arrive before Update.
    EXPECT_TRUE(m_events.empty());
    m_resources.Update(0.0f, 0.0f);

    const std::vector<std::string> expected = {"ok Assets/GameMain/Localization/English.txt",
                                               "ok Assets/GameMain/Localization/Extra.bytes"};
    EXPECT_EQ(m_events, expected);
    EXPECT_EQ(m_localization.Count(), 4);
    EXPECT_EQ(m_localization.GetString("Game.Title"), "Parkour \xE2\x98\x85");
    EXPECT_EQ(m_localization.GetString("Menu.Start"), "Start");
    EXPECT_EQ(m_localization.GetString("Bytes.One"), "One");
    // Checked with HasRawString because GetRawString returns an empty string for an empty value
    // and for a missing key alike.
    EXPECT_TRUE(m_localization.HasRawString("Bytes.Empty"));
}

TEST_F(LocalizationReadTest, AFailedDictionaryAddsNothing) {
    ASSERT_TRUE(m_localization.AddRawString("Shared", "before"));
    // Each of the three files starts with a valid entry and fails on the second, so a loader that
    // kept what it had read so far would leave a New key behind and raise the count above 1.
    m_dir.Write("Localization/Dup.txt", "\tNew.One\t\t1\n\tShared\t\tagain\n");
    m_dir.Write("Localization/Short.txt", "\tNew.Two\t\t2\n\tNew.Three\n");
    fw::BinaryWriter bytes;
    bytes.WriteString("New.Four");
    bytes.WriteString("4");
    bytes.WriteString("New.Five");
    m_dir.Write("Localization/Cut.bytes", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    Read("Dup.txt");
    Read("Short.txt");
    Read("Cut.bytes");
    m_resources.Update(0.0f, 0.0f);

    ASSERT_EQ(m_events.size(), 3u);
    EXPECT_TRUE(Contains(m_events[0], "line 2: key 'Shared' is already defined")) << m_events[0];
    EXPECT_TRUE(Contains(m_events[0], "Assets/GameMain/Localization/Dup.txt")) << m_events[0];
    // "\tNew.Three" splits into two fields, an empty one and the key, which is short of the four
    // required.
    EXPECT_TRUE(Contains(m_events[1], "line 2: expected at least 4")) << m_events[1];
    // Entries in a binary file are counted from 0, unlike text lines, which are counted from 1.
    // New.Five is the second entry, and the data ends where its value should be.
    EXPECT_TRUE(Contains(m_events[2], "entry 1: binary read error")) << m_events[2];
    EXPECT_EQ(m_localization.Count(), 1);
    EXPECT_EQ(m_localization.GetString("Shared"), "before");
}

// Reads "key=value" lines, to show a game can bring its own dictionary format.
class KeyValueHelper : public fw::LocalizationHelperBase {
public:
    bool ParseData(fw::LocalizationManager& manager, std::string_view text, const fw::UserData&) override {
        while (!text.empty()) {
            // find returns npos when no newline is left; min turns that into the end of the text,
            // so a last line without a newline is still read.
            const std::size_t end = std::min(text.find('\n'), text.size());
            const std::string_view line = text.substr(0, end);
            const std::size_t equals = line.find('=');
            // A blank line also ends here, since it has no '='. The text given to SetParseError
            // reappears in the failure callback after "failed to parse:".
            if (equals == std::string_view::npos) {
                SetParseError("missing '='");
                return false;
            }
            manager.AddRawString(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
            // The clamp matters on the last line. For "b=2" the end is 3 and the size is 3, so end
            // + 1 would be 4, and remove_prefix past the size is undefined behaviour.
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        return true;
    }
};

TEST_F(LocalizationReadTest, AReplacementHelperParsesTheData) {
    m_dir.Write("Localization/Custom.txt", "a=1\nb=2");
    m_dir.Write("Localization/BadCustom.txt", "c=3\nnonsense");
    {
        eng::LogCapture log;
        m_localization.SetHelper(nullptr);
        EXPECT_TRUE(log.Contains("helper is invalid", eng::LogLevel::Error));
    }
    m_localization.SetHelper(std::make_unique<KeyValueHelper>());
    Read("Custom.txt");
    Read("BadCustom.txt");
    m_resources.Update(0.0f, 0.0f);
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0], "ok Assets/GameMain/Localization/Custom.txt");
    EXPECT_TRUE(Contains(m_events[1], "failed to parse: missing '='")) << m_events[1];
    EXPECT_EQ(m_localization.GetString("b"), "2");
    // The helper had already added "c" when the line "nonsense" failed, and it does no clean-up
    // itself. The key is gone because the load as a whole is undone, so a custom helper can add
    // strings as it goes.
    EXPECT_FALSE(m_localization.HasRawString("c"));
}

}  // namespace
