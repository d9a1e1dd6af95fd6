// The platform configuration models: what the Android model copies, and the keys the mini-game models require.
#include "sdk/plat_utils.h"
#include "sdk/qo_common_config.h"
#include "tests/sdk/sdk_test.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

using sdk_test::SdkTest;

eng::Json Parse(const char* text) {
    return eng::Json::parse(text);
}

class PlatformConfigTest : public SdkTest {};

TEST_F(PlatformConfigTest, TheAndroidModelCopiesWhatIsThereAndKeepsItsDefaults) {
    QoNativeAndroidConfig full;
    // app_id is given as the number 12 and is kept as the text "12".
    EXPECT_TRUE(full.init_config(Parse(R"({"app_id": 12, "version": "3.1", "channel": "store"})")));
    EXPECT_EQ(full.appId, "12");
    EXPECT_EQ(full.version, "3.1");
    EXPECT_EQ(full.channel, "store");
    EXPECT_EQ(PlatUtils::native_channel, "store");

    // init_config also writes the channel to this static, so without the reset "store" from the
    // first model would still be there at the last check.
    PlatUtils::native_channel.clear();
    QoNativeAndroidConfig empty;
    EXPECT_TRUE(empty.init_config(Parse("{}")));
    // appId has no default and stays unset, whereas version and channel both fall back to "1.0.0".
    EXPECT_FALSE(empty.appId);
    EXPECT_EQ(empty.version, "1.0.0");
    EXPECT_EQ(empty.channel, "1.0.0");
    // The default channel stays in the model and is not passed on to the static.
    EXPECT_EQ(PlatUtils::native_channel, "");
}

// The platform is set before each model is made and initialised, because it decides which platform
// model exists afterwards.
TEST_F(PlatformConfigTest, TheCommonModelMakesTheRunningPlatformsModel) {
    const eng::Json data = Parse(R"({"channel": "c"})");
    eng::Application::SetPlatform(eng::Platform::Android);
    QoCommonConfig android;
    EXPECT_TRUE(android.init_local_config(&data));
    EXPECT_TRUE(android.androidConfig);
    EXPECT_FALSE(android.debugConfig);
    EXPECT_TRUE(android.otherConfig);

    eng::Application::SetPlatform(eng::Platform::Desktop);
    QoCommonConfig desktop;
    EXPECT_TRUE(desktop.init_local_config(&data));
    EXPECT_TRUE(desktop.debugConfig);
    EXPECT_FALSE(desktop.androidConfig);
    EXPECT_FALSE(desktop.wechatConfig || desktop.oppoKyxConfig || desktop.kwaiKyxConfig);

    // Null data is refused with a logged error, even on an object that was initialised
    // successfully just before.
    EXPECT_FALSE(desktop.init_local_config(nullptr));
    EXPECT_TRUE(m_log.Contains("[QoCommon]:本地配置为空，验证失败！", eng::LogLevel::Error));
}

struct RequiredKeys {
    const char* name;
    // A std::function lets models of unrelated types go through the same test body.
    std::function<bool(const eng::Json&)> init;
    const char* data;
    const char* missing;  // null: valid
};

void PrintTo(const RequiredKeys& c, std::ostream* out) {
    *out << c.name;
}

// SdkTest already derives from GoogleTest's Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class RequiredKeysTest : public SdkTest, public ::testing::WithParamInterface<RequiredKeys> {};

TEST_P(RequiredKeysTest, NamesTheFirstMissingKey) {
    const RequiredKeys& c = GetParam();
    const bool valid = c.init(Parse(c.data));
    EXPECT_EQ(valid, c.missing == nullptr);
    if (c.missing) {
        EXPECT_TRUE(m_log.Contains(std::string("本地配置数据不包含‘") + c.missing + "’字段，联系运营获取并配置",
                                   eng::LogLevel::Error))
            << m_log.Text();
        // Checking ends at the first missing key: "{}" lacks all the Wechat keys, yet it gives one
        // error, which names app_id.
        EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 1);
    }
}

// Each call uses a new model, so nothing carries over from one row to the next.
bool Wechat(const eng::Json& data) {
    return QoWechatConfig().init_config(data);
}
bool Kwai(const eng::Json& data) {
    return QoKwaiKyxConfig().init_config(data);
}

// The rows also fix the order of the checks. WechatNoBanner lacks the banner, reward and
// interstitial keys, and banner_configs is the one named. An empty array counts as present, as
// WechatComplete shows, and the Kwai model is valid without an app_id.
INSTANTIATE_TEST_SUITE_P(
    Models, RequiredKeysTest,
    ::testing::Values(RequiredKeys{"WechatEmpty", Wechat, "{}", "app_id"},
                      RequiredKeys{"WechatNoBanner", Wechat, R"({"app_id": "a", "version": "1"})", "banner_configs"},
                      RequiredKeys{
                          "WechatNoInterstitial", Wechat,
                          R"({"app_id": "a", "banner_configs": [], "version": "1", "reward_video_pos_id": "r"})",
                          "interstitial_configs"},
                      RequiredKeys{"WechatComplete", Wechat,
                                   R"({"app_id": "a", "banner_configs": [], "version": "1", "reward_video_pos_id": "r",
                                       "interstitial_configs": []})",
                                   nullptr},
                      RequiredKeys{"KwaiNoVersion", Kwai, R"({"reward_video_pos_id": "r"})", "version"},
                      RequiredKeys{"KwaiNoReward", Kwai, R"({"version": "1"})", "reward_video_pos_id"},
                      RequiredKeys{"KwaiComplete", Kwai, R"({"version": "1", "reward_video_pos_id": "r"})", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
