// What the SDK's logs show of outside text: identifying values masked at any depth, JSON or not, and control
// characters escaped so a reply cannot forge a log line.
#include "sdk/qo_log_text.h"
#include "tests/sdk/sdk_test.h"

#include <ostream>
#include <string>

namespace {

struct MaskCase {
    const char* name;
    const char* text;
    const char* shown;  // the whole text the log gets
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, MasksIdentifyingValuesAndEscapesControlCharacters) {
    EXPECT_EQ(QoLogText::MaskedText(GetParam().text), GetParam().shown);
}

// Text that parses comes back as compact JSON, while other text keeps its layout and is masked in
// place. "uidx" stays because a key has to match as a whole. In NotJson the escaped quote does not
// end the value, so no tail of it is left over, and in TruncatedJson the unclosed value is masked
// up to the end of the text and gets a closing quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, MaskTest,
    ::testing::Values(MaskCase{"JsonTopLevel", R"({"app_id": "a-1", "version": "1.0"})",
                               R"({"app_id":"***","version":"1.0"})"},
                      MaskCase{"JsonNested", R"({"code": 0, "data": {"uid": 4711, "list": [{"uuid": "x"}]}})",
                               R"({"code":0,"data":{"uid":"***","list":[{"uuid":"***"}]}})"},
                      MaskCase{"JsonOtherKeysKept", R"({"uidx": 1, "app": "id"})", R"({"uidx":1,"app":"id"})"},
                      MaskCase{"JsonStringWithNewline", R"({"msg": "a\nb"})", R"({"msg":"a\nb"})"},
                      MaskCase{"NotJson", R"(code=0 "uid": 4711, "uuid":"abc\"d", "name": "n")",
                               R"(code=0 "uid": "***", "uuid":"***", "name": "n")"},
                      MaskCase{"TruncatedJson", R"({"app_id": "secret-app)", R"({"app_id": "***")"},
                      MaskCase{"ControlCharacters", "line\nforged\r\x01\x7f", "line\\nforged\\r\\u0001\\u007f"},
                      MaskCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The key decides first: an identifying one hides the whole value. Under another key the value is
// still escaped, so "30" with a newline shows a backslash and an n, and identifiers inside a JSON
// value are masked.
TEST(LogValueTest, MasksOnlyIdentifyingKeys) {
    EXPECT_EQ(QoLogText::ValueFor("uid", "4711"), "***");
    EXPECT_EQ(QoLogText::ValueFor("app_id", "x"), "***");
    EXPECT_EQ(QoLogText::ValueFor("banner_refresh_time", "30\n"), "30\\n");
    EXPECT_EQ(QoLogText::ValueFor("auto_video_show_type", "all"), "all");
    EXPECT_EQ(QoLogText::ValueFor("ad_location_configs", R"([{"location":0,"uid":"u-1"}])"),
              R"([{"location":0,"uid":"***"}])");
}

// The start-up's own lines: the configuration it read, the host's text, and what a getter answered.
class StartUpLogTest : public sdk_test::SdkTest {};

TEST_F(StartUpLogTest, NeverShowsTheIdentifiers) {
    eng::Application::SetPlatform(eng::Platform::Android);
    QoUtils::directShowLog = true;
    m_data.Write("host_config.json", R"({"app_id": "android-app-7", "uid": 99, "channel": "c"})");
    UseStandIn();
    MakeBootObjects();
    QoUtils::LaunchAdCompent();
    // The caller gets the real value; the mask applies to the logged line alone.
    EXPECT_EQ(QoUtils::getConfigStrValue("app_id", ""), "android-app-7");
    // The three expected lines are needed as proof that logging took place, as the absence checks
    // below would also pass on an empty log.
    EXPECT_TRUE(m_log.Contains("获取到原生端服务器配置:")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("本地配置文件：")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("服务器包含字段: app_id，返回值: ***")) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("android-app-7")) << m_log.Text();
    // Matches the digits anywhere, so an unrelated number containing 99 in a log line would fail
    // this as well.
    EXPECT_FALSE(m_log.Contains("99")) << m_log.Text();
}

}  // namespace
