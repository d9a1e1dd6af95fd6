// The guarded way to the host's bridge class: calls and their arguments through the SDK's stand-in, text and
// number results, and the failures that only log.
#include "sdk/java_class_helper.h"
#include "sdk/qo_constant.h"
#include "tests/sdk/sdk_test.h"

#include <string>

namespace {

using sdk_test::SdkTest;

class JavaClassHelperTest : public SdkTest {
protected:
    // Runs before each test body, so calls look for a host; the test without one switches the
    // platform again.
    JavaClassHelperTest() { eng::Application::SetPlatform(eng::Platform::Android); }
};

TEST_F(JavaClassHelperTest, CallsTheBridgeClassWithEachKindOfArgument) {
    eng::HostStandIn& host = UseStandIn();
    JavaClassHelper::CallStatic("eventLevel", {3, std::string("start"), std::string("game")});
    JavaClassHelper::CallStatic("eventWithNameAndIntValue", {std::string("n"), 2.5f});
    JavaClassHelper::CallStatic("vibrateToTime", {std::int64_t{15}});
    JavaClassHelper::CallStatic("hideNativeIcon");

    // Instance is set once calls have reached the bridge class; without a host it stays null, as a
    // later test checks.
    ASSERT_TRUE(JavaClassHelper::Instance);
    EXPECT_EQ(JavaClassHelper::Instance->Name(), QoConstant::JniClassName);
    ASSERT_EQ(host.Calls().size(), 4u);
    EXPECT_EQ(host.Calls()[0].args, (std::vector<eng::HostValue>{3, std::string("start"), std::string("game")}));
    EXPECT_EQ(host.Calls()[1].args, (std::vector<eng::HostValue>{std::string("n"), 2.5f}));
    EXPECT_EQ(host.Calls()[2].args, (std::vector<eng::HostValue>{std::int64_t{15}}));
    EXPECT_TRUE(host.Calls()[3].args.empty());
    EXPECT_EQ(TraceCount("host_call"), 4);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 0);
}

TEST_F(JavaClassHelperTest, StringResultsAreTheHostsTextAndNumbersParseIt) {
    UseStandIn();
    EXPECT_EQ(JavaClassHelper::CallStatic<std::string>("getLocalConfig"), sdk_test::kAndroidConfig);
    EXPECT_EQ(JavaClassHelper::CallStatic<std::string>("showNothing"), "");
    m_data.Write("host_config.json", "42");
    EXPECT_EQ(JavaClassHelper::CallStatic<int>("getLocalConfig"), 42);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 0);
    m_data.Write("host_config.json", "4.5");
    // The text is not cut to 4: a number that does not parse as a whole gives 0 and logs an error.
    EXPECT_EQ(JavaClassHelper::CallStatic<int>("getLocalConfig"), 0) << "no whole number: the default";
    EXPECT_TRUE(m_log.HasLine({"JNI Call Error", "getLocalConfig", "not a whole number"}, eng::LogLevel::Error));
}

TEST_F(JavaClassHelperTest, WithoutAHostEveryCallLogsAndGoesOn) {
    eng::Application::SetPlatform(eng::Platform::Desktop);
    JavaClassHelper::CallStatic("showVideo");
    EXPECT_EQ(JavaClassHelper::CallStatic<std::string>("getLocalConfig"), "");
    EXPECT_EQ(JavaClassHelper::CallStatic<int>("getLocalConfig"), 0);
    // One error for each of the three calls, whatever result type was asked for; the results fall
    // back to empty text and 0.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 3);
    EXPECT_TRUE(m_log.HasLine({"JNI Call Error", "showVideo", "no host"}, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_FALSE(JavaClassHelper::Instance);
}

TEST_F(JavaClassHelperTest, AHostWithoutTheBridgeClassFailsTheSameWay) {
    // This host knows only another class, so the lookup fails and no call is recorded, unlike the
    // case above where there is no host at all.
    eng::HostStandIn other(eng::HostStandInScript{"another.Class", {}, {}});
    eng::Subsystems::Binding binding = eng::Subsystems::Provide<eng::HostBridge>(other);
    JavaClassHelper::CallStatic("showVideo");
    EXPECT_TRUE(m_log.HasLine({"JNI Call Error", "aa.b.c.a"}, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(other.Calls().empty());
}

TEST_F(JavaClassHelperTest, TheStandInAnswersAVideoAFrameLaterToTheSdkComponent) {
    eng::HostStandIn& host = UseStandIn();
    QoUtils::directShowLog = true;
    MakeBootObjects();
    // The component has to exist before the video is asked for, since the answer is delivered to
    // it.
    QoUtils::LaunchAdCompent();
    JavaClassHelper::CallStatic("showVideo");
    // Checked before the frame runs, which shows that the answer does not come from inside the
    // call itself.
    EXPECT_FALSE(m_log.Contains("rewardVideoAdCallBack result："));
    Tick();
    EXPECT_TRUE(m_log.Contains(R"(rewardVideoAdCallBack result：{"code":1,"msg":"ok"})")) << m_log.Text();

    eng::Settings::Current().Override("host.reward_result", "fail");
    JavaClassHelper::CallStatic("showVideo");
    Tick();
    EXPECT_TRUE(m_log.Contains(R"(rewardVideoAdCallBack result：{"code":0,"msg":"fail"})")) << m_log.Text();
    EXPECT_EQ(host.CallsOf("showVideo").size(), 2u);
}

TEST_F(JavaClassHelperTest, TheStandInWithoutItsFileReturnsNothing) {
    eng::Settings::Current().Override("host.local_config", "missing.json");
    UseStandIn();
    EXPECT_EQ(JavaClassHelper::CallStatic<std::string>("getLocalConfig"), "");
    // An absent file is a warning that names both the file and the setting, and the caller gets
    // empty text.
    EXPECT_TRUE(m_log.HasLine({"missing.json", "host.local_config"}, eng::LogLevel::Warn)) << m_log.Text();
}

}  // namespace
