// The configuration getters: each type read from the value's text, missing keys, the SDK switch off, and values
// whose text does not parse.
#include "tests/sdk/sdk_test.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace {

using sdk_test::SdkTest;

// Configure replaces the static QoUtils::configJsonData, and the getters take no configuration
// argument, so a change made here is seen by the next getter call. A test that never calls it runs
// without a configuration.
class GetterTest : public SdkTest {
protected:
    // The active configuration, as the launch would leave it.
    void Configure(const char* json) { QoUtils::configJsonData = std::make_shared<eng::Json>(eng::Json::parse(json)); }
};

using Answer = std::variant<bool, int, float, std::string>;

// Variant equality compares the held type as well as the value, so `expected` must hold the type
// the getter returns: 60.0f for FloatWhole, since an int 60 would not compare equal to the float
// answer.
struct GetterCase {
    const char* name;
    const char* value;               // the JSON value under "k"
    std::function<Answer()> read;    // the getter call on "k"
    // The optional keeps an expected failure apart from an expected false, which is a valid answer
    // in BoolFalse.
    std::optional<Answer> expected;  // empty: the text does not parse
    const char* logged = "";         // the logged result, when it parses
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as GetterCase; otherwise a failing case is not printed by its name and value.
void PrintTo(const GetterCase& c, std::ostream* out) {
    *out << c.name << ": " << c.value;
}

class GetterTableTest : public GetterTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(GetterTableTest, ReadsTheValuesText) {
    const GetterCase& c = GetParam();
    // The value is spliced in as raw JSON: 15 gives {"k": 15}, a number, while R"("15")" gives
    // {"k": "15"}, a string. Both then go through the same getter.
    Configure((std::string(R"({"k": )") + c.value + "}").c_str());
    // An unreadable value has to throw instead of falling back to the default. The early return
    // also keeps the empty optional from being dereferenced below.
    if (!c.expected) {
        EXPECT_THROW(c.read(), QoConfigValueError);
        return;
    }
    EXPECT_EQ(c.read(), *c.expected);
    // This is needed beside the answer: BoolFalse expects false, which is also the default Bool()
    // passes, so only the "contains the field" line proves that the value was read.
    EXPECT_TRUE(m_log.Contains(std::string("[QoCommon]:服务器包含字段: k，返回值: ") + c.logged)) << m_log.Text();
}

Answer Bool() {
    return QoUtils::getConfigBooleanValue("k", false);
}
// The default -7 is expected by no row of the value table, so a getter that wrongly fell back to
// it would fail there. Float() and Str() pick their defaults the same way.
Answer Int() {
    return QoUtils::getConfigIntValue("k", -7);
}
Answer Float() {
    return QoUtils::getConfigFloatValue("k", -7.0f);
}
Answer Str() {
    return QoUtils::getConfigStrValue("k", "default");
}

// The limits are those of the result type. 2147483648 is one above the largest 32-bit int, and
// 1e39 is a valid double but exceeds the largest float, about 3.4e38. Spaces around a number or
// bool and the case of a bool are accepted; a decimal comma, a fraction for an int and infinity
// are not.
INSTANTIATE_TEST_SUITE_P(
    Values, GetterTableTest,
    ::testing::Values(
        GetterCase{"BoolTrue", "true", Bool, true, "True"}, GetterCase{"BoolFalse", "false", Bool, false, "False"},
        GetterCase{"BoolUpperText", R"("TRUE")", Bool, true, "True"},
        GetterCase{"BoolMixedText", R"(" False ")", Bool, false, "False"},
        GetterCase{"BoolYes", R"("yes")", Bool, std::nullopt}, GetterCase{"BoolNumber", "1", Bool, std::nullopt},
        GetterCase{"IntNumber", "15", Int, 15, "15"}, GetterCase{"IntText", R"("15")", Int, 15, "15"},
        GetterCase{"IntNegative", "-1", Int, -1, "-1"}, GetterCase{"IntSpacedText", R"(" 15 ")", Int, 15, "15"},
        GetterCase{"FloatHuge", "1e39", Float, std::nullopt}, GetterCase{"IntFraction", "15.5", Int, std::nullopt},
        GetterCase{"IntTooLarge", "2147483648", Int, std::nullopt}, GetterCase{"IntWord", R"("x")", Int, std::nullopt},
        GetterCase{"IntBool", "true", Int, std::nullopt}, GetterCase{"FloatNumber", "2.5", Float, 2.5f, "2.5"},
        GetterCase{"FloatWhole", "60", Float, 60.0f, "60"}, GetterCase{"FloatText", R"("90.5")", Float, 90.5f, "90.5"},
        GetterCase{"FloatComma", R"("1,5")", Float, std::nullopt},
        GetterCase{"FloatInfinity", R"("inf")", Float, std::nullopt},
        GetterCase{"StrText", R"("full_video")", Str, std::string("full_video"), "full_video"},
        GetterCase{"StrNumber", "15", Str, std::string("15"), "15"},
        GetterCase{"StrBool", "true", Str, std::string("True"), "True"},
        GetterCase{"StrArray", "[1, 2]", Str, std::string("[1,2]"), "[1,2]"}),
    [](const auto& info) { return std::string(info.param.name); });

// `expected` must equal the default written in the matching helper above, for example -7 for
// Int(), because each test of this table expects the getter to fall back.
struct MissingCase {
    const char* name;
    std::function<Answer()> read;
    Answer expected;
    const char* line;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingKeyTest : public GetterTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingKeyTest, AnswersTheDefaultAndLogsTheKey) {
    const MissingCase& c = GetParam();
    // The configuration is present but holds a different key, so the lookup itself has to miss.
    Configure(R"({"other_key": 1})");
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_TRUE(m_log.Contains(c.line)) << m_log.Text();
}

// No configuration at all reads as every key missing.
TEST_P(MissingKeyTest, AnswersTheDefaultWithoutAConfiguration) {
    const MissingCase& c = GetParam();
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_TRUE(m_log.Contains(c.line)) << m_log.Text();
}

// With the SDK switch off every getter answers its default and logs nothing, whatever the configuration holds.
TEST_P(MissingKeyTest, SwitchOffAnswersTheDefaultSilently) {
    const MissingCase& c = GetParam();
    // This text would make the bool, int and float getters throw and the string getter return it.
    // Getting the default from all four shows that the switch is tested before the value is looked
    // at.
    Configure(R"({"k": "not a number or bool"})");
    QoUtils::openAd = false;
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(m_log.Text(), "");
}

// The string getter has its own wording, which also names the default it returns; the other three
// share one line.
INSTANTIATE_TEST_SUITE_P(Getters, MissingKeyTest,
                         ::testing::Values(MissingCase{"Bool", Bool, false, "[QoCommon]:配置中没有k参数！"},
                                           MissingCase{"Int", Int, -7, "[QoCommon]:配置中没有k参数！"},
                                           MissingCase{"Float", Float, -7.0f, "[QoCommon]:配置中没有k参数！"},
                                           MissingCase{"Str", Str, std::string("default"),
                                                       "[QoCommon]:服务器不包含字段: k，返回本地默认值: default"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value comes back as JSON, so nested fields keep their types and can be indexed directly.
// Callers have to expect a null value, both for an absent key and with the switch off.
TEST_F(GetterTest, JsonGetterAnswersTheValueItselfOrAnEmptyValue) {
    Configure(R"({"ad_location_configs": [{"location": 0, "show_banner_ad": false}], "company": {"subject": "S"}})");
    const eng::Json configs = QoUtils::getConfigJsonArryValue("ad_location_configs");
    ASSERT_TRUE(configs.is_array());
    EXPECT_EQ(configs[0]["show_banner_ad"], false);
    EXPECT_EQ(QoUtils::getConfigJsonArryValue("company")["subject"], "S");
    EXPECT_TRUE(QoUtils::getConfigJsonArryValue("absent").is_null());
    EXPECT_TRUE(m_log.Contains("[QoCommon]:配置中没有absent参数！"));
    // "company" was read successfully just above, so the null answer below can only come from the
    // switch.
    QoUtils::openAd = false;
    EXPECT_TRUE(QoUtils::getConfigJsonArryValue("company").is_null());
}

// Nothing is cached between calls: the same key answers 30 from a number and then 45 from a text
// once the configuration is replaced. checkConfigHashKey looks at the active configuration too.
TEST_F(GetterTest, ReadsWhateverConfigurationIsActiveAtTheCall) {
    Configure(R"({"banner_refresh_time": 30})");
    EXPECT_EQ(QoUtils::getConfigIntValue("banner_refresh_time", -1), 30);
    Configure(R"({"banner_refresh_time": "45"})");
    EXPECT_EQ(QoUtils::getConfigIntValue("banner_refresh_time", -1), 45);
    EXPECT_TRUE(QoUtils::checkConfigHashKey("banner_refresh_time"));
    EXPECT_FALSE(QoUtils::checkConfigHashKey("first_show_ad_time"));
}

// Both reads must throw, but the message differs by key: an ordinary value such as "soon" is
// quoted to help find the mistake, while the value of "uid" must not appear.
TEST_F(GetterTest, TheErrorNamesTheKeyAndMasksIdentifyingValues) {
    Configure(R"({"interval_time_show_cp": "soon", "uid": "user-4711"})");
    try {
        QoUtils::getConfigIntValue("interval_time_show_cp", -1);
        // ADD_FAILURE records a failure without throwing, so the handler below does not swallow it
        // when the getter returns normally.
        ADD_FAILURE() << "no error";
    } catch (const QoConfigValueError& e) {
        EXPECT_NE(std::string(e.what()).find("interval_time_show_cp"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("soon"), std::string::npos) << e.what();
    }
    try {
        QoUtils::getConfigIntValue("uid", -1);
        ADD_FAILURE() << "no error";
    } catch (const QoConfigValueError& e) {
        EXPECT_EQ(std::string(e.what()).find("user-4711"), std::string::npos) << e.what();
    }
    // Masking affects only messages and log lines. The caller still receives the full value.
    EXPECT_EQ(QoUtils::getConfigStrValue("uid", ""), "user-4711");
    EXPECT_FALSE(m_log.Contains("user-4711")) << m_log.Text();
}

TEST_F(GetterTest, LinesPrintOnlyInTheEditorOrWithDirectLogging) {
    Configure(R"({"k": 1})");
    eng::Application::SetPlatform(eng::Platform::Desktop);
    QoUtils::getConfigIntValue("k", 0);
    // The log must still be empty here, so the line matched at the end can only come from the
    // second read.
    EXPECT_EQ(m_log.Text(), "");
    QoUtils::directShowLog = true;
    QoUtils::getConfigIntValue("k", 0);
    EXPECT_TRUE(m_log.Contains("[QoCommon]:服务器包含字段: k，返回值: 1", eng::LogLevel::Info));
}

struct LogLevelCase {
    eng::Platform platform;
    QoLogType type;
    bool printed;
    // Compared only when `printed` is true; the silent rows leave it at {}.
    eng::LogLevel level;
};

void PrintTo(const LogLevelCase& c, std::ostream* out) {
    *out << eng::PlatformName(c.platform) << " " << static_cast<int>(c.type);
}

class ShowLogTest : public SdkTest, public ::testing::WithParamInterface<LogLevelCase> {};

TEST_P(ShowLogTest, PrintsErrorsEverywhereAndTheRestInTheEditor) {
    const LogLevelCase& c = GetParam();
    eng::Application::SetPlatform(c.platform);
    QoUtils::showLog("message", c.type);
    if (!c.printed) {
        EXPECT_EQ(m_log.Text(), "");
        return;
    }
    EXPECT_TRUE(m_log.Contains("[QoCommon]:message", c.level)) << m_log.Text();
    // An error has to be written exactly once, and the other types must not add an error entry.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), c.level == eng::LogLevel::Error ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShowLogTest,
    ::testing::Values(LogLevelCase{eng::Platform::Desktop, QoLogType::Info, false, {}},
                      LogLevelCase{eng::Platform::Desktop, QoLogType::Warn, false, {}},
                      LogLevelCase{eng::Platform::Android, QoLogType::Warn, false, {}},
                      LogLevelCase{eng::Platform::Desktop, QoLogType::Error, true, eng::LogLevel::Error},
                      LogLevelCase{eng::Platform::Editor, QoLogType::Info, true, eng::LogLevel::Info},
                      LogLevelCase{eng::Platform::Editor, QoLogType::Warn, true, eng::LogLevel::Warn}));

TEST_F(SdkTest, ShowLogWritesNothingWithTheSwitchOffAndEscapesControlCharacters) {
    QoUtils::openAd = false;
    QoUtils::showLog("off", QoLogType::Error);
    EXPECT_EQ(m_log.Text(), "");
    QoUtils::openAd = true;
    QoUtils::showLog("line one\nforged line\x1b[31m", QoLogType::Error);
    EXPECT_TRUE(m_log.Contains("[QoCommon]:line one\\nforged line\\u001b[31m")) << m_log.Text();
}

// is_privacy is true from the start, so the first refusal is due to readiness alone. Setting
// commonIsInit by hand then changes just that condition, without a launch.
TEST_F(GetterTest, PrivacyWidgetNeedsReadinessAndTheSwitch) {
    Configure(R"({"is_privacy": true})");
    EXPECT_FALSE(QoUtils::isShowPrivacyWidget()) << "not initialised";
    QoUtils::commonIsInit = true;
    EXPECT_TRUE(QoUtils::isShowPrivacyWidget());
    Configure(R"({"is_privacy": false})");
    EXPECT_FALSE(QoUtils::isShowPrivacyWidget());
    EXPECT_TRUE(m_log.Contains("[QoCommon]:warn:用户协议挂件组件不显示！", eng::LogLevel::Warn));
}

}  // namespace
