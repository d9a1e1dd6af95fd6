/*
 * Feeds small XML texts to the localization helper and checks what ends up in the manager. Each
 * test sets the manager's language before calling ParseData, because that language decides which
 * Dictionary is read. Results are then read back through the manager, and failure text through the
 * helper's TakeParseError.
 */
#include "shell/xml_localization_helper.h"

#include "framework/core/resource_manager.h"
#include "tests/shell/game_state_test.h"

#include <gtest/gtest.h>

#include <string>

namespace xml_localization_helper_test {

// The Chinese dictionary comes first, so a parser that merely took the first one would fail the
// English test. The Note matches on Language but not on element name, and Text sits in the right
// dictionary under the wrong name.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <!-- one dictionary per language -->
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Start" Value="开始" />
    <String Key="Game.Only.Chinese" Value="仅中文" />
    <String Key="Game.Only.Chinese" Value="repeated, but not the current language" />
  </Dictionary>
  <Note Language="English"><String Key="Ignored" Value="not in a Dictionary" /></Note>
  <Dictionary Language="English">
    <Text Key="Ignored.Too" Value="not a String" />
    <String Key="Game.Start" Value="Start" />
    <String Key="Game.Score" Value="Score: {0}" />
  </Dictionary>
</Dictionaries>)";

class XmlLocalizationHelperTest : public Vostrel::test::GameStateTest {
protected:
    fw::ResourceManager m_resources;
    // Must stay declared after m_resources: members are initialized in declaration order, and this
    // one is built from it.
    fw::LocalizationManager m_manager{m_resources};
    Vostrel::XmlLocalizationHelper m_helper;
};

TEST_F(XmlLocalizationHelperTest, TakesOnlyTheCurrentLanguagesStrings) {
    m_manager.SetLanguage(fw::Language::English);
    ASSERT_TRUE(m_helper.ParseData(m_manager, kTwoLanguages, {})) << m_helper.TakeParseError();
    // Game.Start and Game.Score; the repeated Chinese key neither counts nor fails the parse here.
    EXPECT_EQ(m_manager.Count(), 2);
    EXPECT_EQ(m_manager.GetRawString("Game.Start"), "Start");
    EXPECT_EQ(m_manager.GetString("Game.Score", 12), "Score: 12");
    EXPECT_FALSE(m_manager.HasRawString("Game.Only.Chinese"));
    EXPECT_FALSE(m_manager.HasRawString("Ignored"));
    EXPECT_FALSE(m_manager.HasRawString("Ignored.Too"));
}

TEST_F(XmlLocalizationHelperTest, SameKeyTwiceInTheCurrentLanguageFails) {
    m_manager.SetLanguage(fw::Language::ChineseSimplified);
    EXPECT_FALSE(m_helper.ParseData(m_manager, kTwoLanguages, {}));
    EXPECT_NE(m_helper.TakeParseError().find("Game.Only.Chinese"), std::string::npos);
    // A failed parse is not rolled back: Game.Start precedes the repeated key, so it is already
    // stored.
    EXPECT_EQ(m_manager.GetRawString("Game.Start"), "开始");
}

TEST_F(XmlLocalizationHelperTest, BadDocumentsFail) {
    m_manager.SetLanguage(fw::Language::English);
    const std::pair<const char*, const char*> cases[] = {
        {"malformed", "<Dictionaries><Dictionary Language=\"English\"></Dictionaries>"},
        {"not XML", "Key\tValue"},
        {"empty", ""},
        {"other root", "<Strings><Dictionary Language=\"English\"/></Strings>"},
        {"no Language", "<Dictionaries><Dictionary><String Key=\"a\" Value=\"b\"/></Dictionary></Dictionaries>"},
        {"no Value", "<Dictionaries><Dictionary Language=\"English\"><String Key=\"a\"/></Dictionary></Dictionaries>"},
        {"no Key", "<Dictionaries><Dictionary Language=\"English\"><String Value=\"b\"/></Dictionary></Dictionaries>"},
        {"empty Key",
         "<Dictionaries><Dictionary Language=\"English\"><String Key=\"\" Value=\"b\"/></Dictionary></Dictionaries>"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the streamed
    // name tells which one failed.
    for (const auto& [name, xml] : cases) {
        EXPECT_FALSE(m_helper.ParseData(m_manager, xml, {})) << name;
        EXPECT_FALSE(m_helper.TakeParseError().empty()) << name;
    }
}

TEST_F(XmlLocalizationHelperTest, ADictionaryWithoutTheLanguageYieldsNothing) {
    m_manager.SetLanguage(fw::Language::German);
    // A missing language is no error, unlike a Dictionary with no Language attribute.
    EXPECT_TRUE(m_helper.ParseData(m_manager, kTwoLanguages, {}));
    EXPECT_EQ(m_manager.Count(), 0);
}

}  // namespace xml_localization_helper_test
