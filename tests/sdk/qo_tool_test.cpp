// The platform tools' start-up step: the Android tool fires the server-init event at once and keeps whatever goes
// wrong to itself; the debug tool fires it when the analytics login answers.
#include "sdk/qo_tool_debug.h"
#include "sdk/qo_tool_native_android.h"
#include "tests/sdk/sdk_test.h"

namespace {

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
    EXPECT_TRUE(m_log.HasLine({"[QoCommon]:erro 初始化安卓端工具类异常！ #msg=", "the SDK component is gone"},
                              eng::LogLevel::Error))
        << m_log.Text();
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

}  // namespace
