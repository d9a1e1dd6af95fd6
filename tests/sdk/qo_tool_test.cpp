// The platform tools: the start-up step (the Android tool fires the server-init event at once and keeps whatever
// goes wrong to itself; the debug tool fires it when the analytics login answers), and every service on each
// back-end, with the SDK's lines it writes and the host calls the stand-in receives.
#include "sdk/qo_tool_debug.h"
#include "sdk/qo_tool_native_android.h"
#include "tests/sdk/sdk_test.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using sdk_test::HostCall;
using sdk_test::SdkTest;

class ToolTest : public SdkTest {
protected:
    ToolTest() {
        QoUtils* component = MakeBootObjects();
        component->GetSceneObject()->SetActive(true);  // wakes: init with the editor's configuration
        QoUtils::commonIsInit = false;
        QoUtils::serverInitEvents.clear();
    }
};

TEST_F(ToolTest, TheAndroidToolFiresTheEventBeforeItReturns) {
    int ran = 0;
    QoUtils::registerServerInitEvent([&] { ++ran; });
    QoToolNativeAndroid().init(nullptr);
    EXPECT_TRUE(QoUtils::commonIsInit);
    EXPECT_EQ(ran, 1);
}

TEST_F(ToolTest, TheAndroidToolCatchesAFailureOfTheEvent) {
    QoUtils::instance.Reset();
    EXPECT_NO_THROW(QoToolNativeAndroid().init(nullptr));
    // The error's own message follows "#msg=", nothing between.
    EXPECT_NE(m_log.Text().find("[QoCommon]:erro 初始化安卓端工具类异常！ #msg=the SDK component is gone\n"),
              std::string::npos)
        << m_log.Text();
    EXPECT_TRUE(m_log.Contains("初始化安卓端工具类异常", eng::LogLevel::Error));
    EXPECT_FALSE(QoUtils::commonIsInit);
}

TEST_F(ToolTest, TheDebugToolFiresTheEventWhenTheLoginAnswers) {
    QoToolDebug().init(nullptr);
    EXPECT_TRUE(QoUtils::commonIsInit) << "the editor's login answers at once";
    EXPECT_TRUE(m_log.Contains("[QoCommon]:测试模式拉取配置成功"));

    QoUtils::commonIsInit = false;
    eng::Application::SetPlatform(eng::Platform::Desktop);
    QoToolDebug().init(nullptr);
    EXPECT_FALSE(QoUtils::commonIsInit);
    Tick(2);
    EXPECT_TRUE(QoUtils::commonIsInit) << "a failed login also makes the SDK ready";
    EXPECT_TRUE(m_log.Contains("[QoCommon]:测试模式拉取配置失败", eng::LogLevel::Error));
}

TEST_F(ToolTest, WithTheSwitchOffNeitherToolDoesAnything) {
    QoUtils::openAd = false;
    QoToolNativeAndroid().init(nullptr);
    QoToolDebug().init(nullptr);
    Tick(2);
    EXPECT_FALSE(QoUtils::commonIsInit);
}

// One service of the tool, with what each back-end writes to the SDK log (empty: nothing) and what the Android
// back-end asks the host for (empty method: nothing).
struct ServiceCase {
    const char* name;
    std::function<void(QoTool&)> call;
    std::string debugLine;
    std::string androidLine;
    HostCall hostCall;
};

void PrintTo(const ServiceCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<ServiceCase> ServiceCases() {
    return {
        {"jumpMoreGame", [](QoTool& t) { t.jumpMoreGame(); }, "点击了更多游戏挂件", "点击了更多游戏挂件",
         {"showNativeMoreGame", {}}},
        {"jumpPravicy", [](QoTool& t) { t.jumpPravicy(); }, "点击了隐私协议挂件", "点击了隐私协议挂件",
         {"showPrivacyAgreement", {}}},
        {"exitGame", [](QoTool& t) { t.exitGame(); }, "调用退出游戏功能", "调用退出游戏功能", {"gameExit", {}}},
        {"showQoRealNameAuthPanel", [](QoTool& t) { t.showQoRealNameAuthPanel(); }, "", "调用原生实名制认证弹窗",
         {"showRealNameAuthPanel", {std::string()}}},
        {"vibrateToTime", [](QoTool& t) { t.vibrateToTime(300); }, "", "震动:300毫秒",
         {"vibrateToTime", {std::int32_t{300}}}},
        {"showGoodReview", [](QoTool& t) { t.showGoodReview(); }, "", "展示好评弹窗", {"jumpToHp", {}}},
        {"ReportLevel", [](QoTool& t) { t.ReportLevel("complete", 3); },
         "关卡上报：#levelStatus=complete #level=3，成功！", "关卡上报：#levelStatus=complete #level=3",
         {"eventLevel", {std::int32_t{3}, std::string("complete")}}},
        {"sendEvent", [](QoTool& t) { t.sendEvent("ruvk_key"); }, "", "", {}},
    };
}

// The SDK's lines as the log shows them, one per line.
std::string SdkLines(const std::string& line) {
    return line.empty() ? std::string() : "[QoCommon]:" + line + "\n";
}

class ToolServiceTest : public SdkTest, public ::testing::WithParamInterface<ServiceCase> {
protected:
    ToolServiceTest() {
        UseStandIn();
        QoUtils::directShowLog = true;  // the Info lines print outside the editor too
    }
};

TEST_P(ToolServiceTest, TheDebugToolOnlyLogsOnTheEditorAndTheDesktop) {
    for (eng::Platform platform : {eng::Platform::Editor, eng::Platform::Desktop}) {
        SCOPED_TRACE(std::string(eng::PlatformName(platform)));
        eng::Application::SetPlatform(platform);
        QoToolDebug tool;
        eng::LogCapture log;
        GetParam().call(tool);
        EXPECT_EQ(log.Text(), SdkLines(GetParam().debugLine));
        EXPECT_EQ(TakeHostCalls(), std::vector<HostCall>{});
    }
}

TEST_P(ToolServiceTest, TheAndroidToolLogsAndCallsTheHost) {
    eng::Application::SetPlatform(eng::Platform::Android);
    QoToolNativeAndroid tool;
    eng::LogCapture log;
    GetParam().call(tool);
    EXPECT_EQ(log.Text(), SdkLines(GetParam().androidLine));
    const ServiceCase& c = GetParam();
    EXPECT_EQ(TakeHostCalls(), c.hostCall.method.empty() ? std::vector<HostCall>{} : std::vector<HostCall>{c.hostCall});
}

INSTANTIATE_TEST_SUITE_P(EveryService, ToolServiceTest, ::testing::ValuesIn(ServiceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, AFailedHostCallIsLoggedByTheBridgeAndTheToolGoesOn) {
    eng::Application::SetPlatform(eng::Platform::Android);  // but no host bridge
    QoToolNativeAndroid tool;
    EXPECT_NO_THROW(tool.exitGame());
    EXPECT_TRUE(m_log.HasLine({"JNI Call Error", "gameExit"}, eng::LogLevel::Error)) << m_log.Text();
}

TEST_F(ToolTest, DeviceInformationAnswersAtOnceOnTheDesktopAndNeverOnAndroid) {
    std::vector<std::pair<bool, std::string>> answers;
    const auto record = [&](bool ret, const std::string& msg) { answers.emplace_back(ret, msg); };
    eng::Json info = eng::Json::object();

    QoToolDebug().getDeviceInfo(info, record);
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, "微信获取设备信息完成"}}));

    answers.clear();
    QoToolNativeAndroid().getDeviceInfo(info, record);
    Tick(3);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
