// The SDK's launch from the boot scene's objects on each platform, the closed-ads mode, the configurations that
// fail validation, and when the server-init event and its listeners run.
#include "engine/scene/scene_manager.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_common_config.h"
#include "sdk/qo_tool_debug.h"
#include "sdk/qo_tool_native_android.h"
#include "tests/sdk/sdk_test.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sdk_test::SdkTest;

class LaunchTest : public SdkTest {};

// Android is the one platform that gets the native tool. Readiness is a separate matter: the
// editor uses the debug tool and is still ready within the launch.
struct PlatformCase {
    eng::Platform platform;
    bool readyInLaunch;  // the server-init event fires before LaunchAdCompent returns
    bool androidTool;
};

void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << eng::PlatformName(c.platform);
}

class LaunchOnPlatformTest : public SdkTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(LaunchOnPlatformTest, InitialisesKeepsTheObjectsAndFiresTheEventWhenTheToolSays) {
    const PlatformCase& c = GetParam();
    // The platform has to be set before the launch, because the launch picks the tool and the
    // configuration source by it.
    eng::Application::SetPlatform(c.platform);
    UseStandIn();
    QoUtils* component = MakeBootObjects();

    QoUtils::LaunchAdCompent();

    EXPECT_EQ(QoUtils::instance.Get(), component);
    EXPECT_EQ(QoUtils::luanch_time, kClock);
    // The boot object starts inactive; the launch activates it, which wakes the component and runs
    // its init.
    EXPECT_TRUE(component->GetSceneObject()->ActiveInHierarchy());
    eng::SceneObject* par = component->GetSceneObject()->Parent();
    EXPECT_EQ(par->Name(), "QoUtilsPar_Instance");
    // The parent is renamed and moved to the persistent scene, so the SDK's objects do not belong
    // to the boot scene any more.
    EXPECT_EQ(par->GetScene(), &m_runtime->Scenes().PersistentScene());
    ASSERT_TRUE(QoUtils::adManager);
    EXPECT_TRUE(QoUtils::adManager->adAgent) << "the switch is on: the manager made its back-end";
    ASSERT_TRUE(QoUtils::qoTool);
    // The two casts together prove that exactly the expected tool type was made; one alone would
    // not tell the other tool from an unrelated one.
    EXPECT_EQ(dynamic_cast<QoToolNativeAndroid*>(QoUtils::qoTool.get()) != nullptr, c.androidTool);
    EXPECT_EQ(dynamic_cast<QoToolDebug*>(QoUtils::qoTool.get()) != nullptr, !c.androidTool);
    ASSERT_TRUE(QoUtils::configJsonData);

    int gameListener = 0;
    // Registered after the launch on purpose. If the SDK is already ready the listener runs inside
    // this call, otherwise it is queued, so the count shows which path was taken.
    QoUtils::registerServerInitEvent([&] { ++gameListener; });
    EXPECT_EQ(QoUtils::commonIsInit, c.readyInLaunch);
    EXPECT_EQ(gameListener, c.readyInLaunch ? 1 : 0);
    EXPECT_EQ(TraceCount("sdk_ready"), c.readyInLaunch ? 1 : 0);

    // Elsewhere the login answers a frame later, and the queued listener runs then, once.
    Tick(3);
    EXPECT_TRUE(QoUtils::commonIsInit);
    // Still 1 on each platform: a listener that ran at registration must not run again in later
    // frames.
    EXPECT_EQ(gameListener, 1);
    EXPECT_EQ(TraceCount("sdk_ready"), 1);
    EXPECT_TRUE(QoUtils::serverInitEvents.empty());
}

INSTANTIATE_TEST_SUITE_P(Platforms, LaunchOnPlatformTest,
                         ::testing::Values(PlatformCase{eng::Platform::Editor, true, false},
                                           PlatformCase{eng::Platform::Android, true, true},
                                           PlatformCase{eng::Platform::Desktop, false, false}),
                         [](const auto& info) { return std::string(eng::PlatformName(info.param.platform)); });

// Frames count from 0. Tick(2) runs frames 0 and 1, with the launch in frame 1, and the third tick
// runs frame 2, where the login answers. That is why the trace entry must carry frame 2.
TEST_F(LaunchTest, DesktopFiresTheEventInTheFrameAfterTheLaunch) {
    eng::Application::SetPlatform(eng::Platform::Desktop);
    MakeBootObjects();
    // Launched during frame 1's updates, as the load procedure's set-up does.
    eng::Connection launch = m_runtime->AddStep({"launch",
                                                 eng::FramePhase::Update,
                                                 500,
                                                 [] {
                                                     // The step runs in each frame's update, so the frame
                                                     // check is what limits it to a single launch.
                                                     if (eng::Time::FrameCount() == 1) QoUtils::LaunchAdCompent();
                                                 },
                                                 {}});
    Tick(2);
    EXPECT_TRUE(QoUtils::instance);
    EXPECT_FALSE(QoUtils::commonIsInit) << "answered in the frame of the launch";
    Tick();
    EXPECT_TRUE(QoUtils::commonIsInit);
    ASSERT_EQ(TraceCount("sdk_ready"), 1);
    EXPECT_EQ(TraceOf("sdk_ready")[0]["frame"], 2);
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_F(LaunchTest, AndroidReadsTheHostsConfigurationIntoItsModel) {
    eng::Application::SetPlatform(eng::Platform::Android);
    eng::HostStandIn& host = UseStandIn();
    MakeBootObjects();
    QoUtils::LaunchAdCompent();

    // The host must be asked for its configuration exactly once per launch.
    ASSERT_EQ(host.CallsOf("getLocalConfig").size(), 1u);
    ASSERT_TRUE(QoUtils::config && QoUtils::config->androidConfig);
    EXPECT_EQ(QoUtils::config->androidConfig->appId, "android-app-7");
    EXPECT_EQ(QoUtils::config->androidConfig->version, "2.0.1");
    EXPECT_EQ(PlatUtils::native_channel, "ch-9");
    // Only the model of the running platform is filled, so code that reads debugConfig has to
    // expect null on Android.
    EXPECT_EQ(QoUtils::config->debugConfig, nullptr);
    EXPECT_TRUE(QoUtils::getConfigBooleanValue("is_privacy", false));
}

TEST_F(LaunchTest, TheSdksOwnListenerRunsBeforeTheGames) {
    eng::Application::SetPlatform(eng::Platform::Desktop);
    // Outside the editor, Info lines are printed only with this flag, and the order check below
    // depends on finding them.
    QoUtils::directShowLog = true;
    MakeBootObjects();
    QoUtils::LaunchAdCompent();
    // The SDK's own listener is queued during the launch, ahead of anything a game can add
    // afterwards. Listeners run in queue order, so the SDK's advertising set-up comes first.
    ASSERT_EQ(QoUtils::serverInitEvents.size(), 1u) << "the SDK's own listener waits for the login";
    QoUtils::registerServerInitEvent([] { eng::Log::Info("the game's listener"); });
    Tick(2);
    const std::string log = m_log.Text();
    const auto own = log.find("组件配置初始化完成，执行广告配置初始化！");
    const auto game = log.find("the game's listener");
    ASSERT_NE(own, std::string::npos);
    ASSERT_NE(game, std::string::npos);
    EXPECT_LT(own, game);
    // The failed login is logged before the listeners run. If its line were absent, find would
    // return npos, the largest value, and this comparison would fail as well.
    EXPECT_LT(log.find("测试模式拉取配置失败"), own);
}

TEST_F(LaunchTest, ASecondLaunchDestroysTheReloadedDuplicate) {
    QoUtils* first = MakeBootObjects();
    QoUtils::LaunchAdCompent();
    QoUtils* duplicate = MakeBootObjects();
    // A Ref tests false once its object is destroyed, so the outcome can be checked after the
    // tick. The raw `duplicate` pointer must not be used past that point.
    eng::Ref<eng::SceneObject> duplicatePar = duplicate->GetSceneObject()->Parent();
    eng::Ref<QoUtils> duplicateRef(duplicate);

    QoUtils::LaunchAdCompent();
    // Asked while the duplicate still exists: its destruction waits for the end of the frame.
    EXPECT_FALSE(duplicate->HasAwoken());
    Tick();

    EXPECT_EQ(QoUtils::instance.Get(), first);
    EXPECT_FALSE(duplicatePar) << "the duplicate's QoUtilsPar is destroyed";
    EXPECT_FALSE(duplicateRef) << "the duplicate itself goes with it";
    EXPECT_NE(m_runtime->Scenes().FindObject("QoUtilsPar_Instance"), nullptr);
}

// The flags are nested: `child` counts only with `par`, and `component` only with `child`. Each
// row stops building one level further down.
struct MissingObjects {
    const char* what;
    bool par;
    bool child;
    bool component;
    const char* named;  // what the warning says is missing
};

void PrintTo(const MissingObjects& c, std::ostream* out) {
    *out << c.what;
}

class MissingObjectsTest : public SdkTest, public ::testing::WithParamInterface<MissingObjects> {};

TEST_P(MissingObjectsTest, LogsAndLaunchesNothing) {
    const MissingObjects& c = GetParam();
    if (c.par) {
        eng::SceneObject* par = eng::SceneObject::Create("QoUtilsPar");
        if (c.child) {
            eng::SceneObject* child = eng::SceneObject::Create("QoUtils", par);
            // Deactivated before the component is added, so that adding it does not wake it; only
            // the launch may do that.
            child->SetActive(false);
            if (c.component) child->AddComponent<QoUtils>();
        }
    }

    QoUtils::LaunchAdCompent();

    EXPECT_TRUE(m_log.HasLine({"the SDK is not launched", c.named}, eng::LogLevel::Warn)) << m_log.Text();
    EXPECT_FALSE(QoUtils::instance);
    EXPECT_FALSE(QoUtils::qoTool);
    EXPECT_FALSE(QoUtils::config);
    EXPECT_EQ(m_runtime->Scenes().FindObject("QoUtilsPar_Instance"), nullptr);
    int ran = 0;
    // With no platform tool nothing could fire the event later, so the listener is dropped with a
    // log line instead of being queued.
    QoUtils::registerServerInitEvent([&] { ++ran; });
    Tick(2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(QoUtils::serverInitEvents.empty()) << "dropped without a platform tool";
    EXPECT_TRUE(m_log.Contains("组件未完成基础初始化，不执行回调监听")) << m_log.Text();
}

INSTANTIATE_TEST_SUITE_P(Scenes, MissingObjectsTest,
                         ::testing::Values(MissingObjects{"NoQoUtilsPar", false, false, false, "no active"},
                                           MissingObjects{"NoChild", true, false, false, "no child"},
                                           MissingObjects{"NoComponent", true, true, false, "no QoUtils component"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The instance, the manager and the debug tool still exist with the switch off, so game code can
// call them. What is skipped is init, and with it the configuration, the launch time and the
// advertising back-end.
TEST_F(LaunchTest, ClosedAdsModeTakesTheComponentWithoutInitialising) {
    QoUtils::openAd = false;
    QoUtils* component = MakeBootObjects();

    QoUtils::LaunchAdCompent();

    EXPECT_EQ(QoUtils::instance.Get(), component);
    EXPECT_FALSE(component->HasAwoken()) << "init never runs";
    EXPECT_FALSE(component->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(QoUtils::luanch_time, 0);
    EXPECT_FALSE(QoUtils::config);
    ASSERT_TRUE(QoUtils::adManager);
    EXPECT_FALSE(QoUtils::adManager->adAgent) << "no back-end with the switch off";
    ASSERT_TRUE(QoUtils::qoTool);
    EXPECT_NE(dynamic_cast<QoToolDebug*>(QoUtils::qoTool.get()), nullptr);
    EXPECT_EQ(component->GetSceneObject()->Parent()->GetScene(), &m_runtime->Scenes().PersistentScene());
    EXPECT_TRUE(m_log.Contains("广告已关闭，启动关闭广告模式", eng::LogLevel::Info));

    int ran = 0;
    // A listener is dropped here too, but without the "not initialised" line that a scene with
    // missing objects produces. Games must not rely on this event while the switch is off.
    QoUtils::registerServerInitEvent([&] { ++ran; });
    Tick(2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(QoUtils::serverInitEvents.empty()) << "dropped silently with the switch off";
    EXPECT_FALSE(QoUtils::commonIsInit);
    EXPECT_FALSE(m_log.Contains("组件未完成基础初始化"));
}

constexpr const char* kValidationFailed = "[QoCommon]:本地配置验证失败，请先检查本地配置！";

// `firstLine` is the more specific cause where there is one. NoTest has none, so it repeats
// kValidationFailed.
struct BrokenConfig {
    const char* what;
    const char* content;    // null: no file
    const char* firstLine;  // the line before the validation's failure, or that line itself when none comes first
};

void PrintTo(const BrokenConfig& c, std::ostream* out) {
    *out << c.what;
}

class BrokenConfigTest : public SdkTest, public ::testing::WithParamInterface<BrokenConfig> {};

TEST_P(BrokenConfigTest, FailsValidationAndNeverBecomesReady) {
    const BrokenConfig& c = GetParam();
    eng::Application::SetPlatform(eng::Platform::Desktop);
    if (c.content) {
        m_data.Write("QoConfig/configs.json", c.content);
    } else {
        std::filesystem::remove(m_data.Path() / "QoConfig/configs.json");
    }
    MakeBootObjects();

    QoUtils::LaunchAdCompent();
    int ran = 0;
    QoUtils::registerServerInitEvent([&] { ++ran; });
    // A valid desktop configuration is ready one frame after the launch, so five frames leave
    // ample time for a wrongly fired event to show.
    Tick(5);

    EXPECT_TRUE(m_log.Contains(c.firstLine, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(kValidationFailed, eng::LogLevel::Error));
    // Less-or-equal, because in NoTest both searches look for the same text and return the same
    // position.
    EXPECT_LE(m_log.Text().find(c.firstLine), m_log.Text().find(kValidationFailed));
    EXPECT_TRUE(QoUtils::instance);
    EXPECT_TRUE(QoUtils::adManager);
    // The failure comes after the objects are set up: instance, manager and tool remain, and only
    // the configuration and readiness are missing. Code that finds an instance therefore can't
    // assume a configuration.
    EXPECT_TRUE(QoUtils::qoTool);
    EXPECT_FALSE(QoUtils::configJsonData);
    EXPECT_FALSE(QoUtils::commonIsInit);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(TraceCount("sdk_ready"), 0);
    EXPECT_EQ(QoUtils::instance->GetSceneObject()->Parent()->GetScene(), &m_runtime->Scenes().PersistentScene());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenConfigTest,
    ::testing::Values(BrokenConfig{"NoAppId", R"({"other": {}, "test": {}})", "kd_app_id 未配置！组件不执行初始化！"},
                      BrokenConfig{"NoOther", R"({"test": {}})", "kd_app_id 未配置！组件不执行初始化！"},
                      BrokenConfig{"NoTest", R"({"other": {"kd_app_id": "a"}})", kValidationFailed},
                      BrokenConfig{"NotJson", "{ \"other\": ", "configs.json:1:"},
                      BrokenConfig{"Missing", nullptr, "configs.json: cannot be read"}),
    [](const auto& info) { return std::string(info.param.what); });

struct BrokenHostConfig {
    const char* what;
    const char* text;  // null: no stand-in at all
    const char* line;
};

void PrintTo(const BrokenHostConfig& c, std::ostream* out) {
    *out << c.what;
}

class BrokenHostConfigTest : public SdkTest, public ::testing::WithParamInterface<BrokenHostConfig> {};

TEST_P(BrokenHostConfigTest, FailsValidation) {
    const BrokenHostConfig& c = GetParam();
    eng::Application::SetPlatform(eng::Platform::Android);
    if (c.text) {
        m_data.Write("host_config.json", c.text);
        UseStandIn();
    }
    MakeBootObjects();
    QoUtils::LaunchAdCompent();
    Tick(2);
    EXPECT_TRUE(m_log.Contains(c.line, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(kValidationFailed, eng::LogLevel::Error));
    EXPECT_FALSE(QoUtils::commonIsInit);
    EXPECT_NE(dynamic_cast<QoToolNativeAndroid*>(QoUtils::qoTool.get()), nullptr);
}

// An empty answer yields just the validation failure, whereas broken JSON and a failed host call
// each log their own cause as well.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenHostConfigTest,
                         ::testing::Values(BrokenHostConfig{"Empty", "", kValidationFailed},
                                           BrokenHostConfig{"NotJson", "{app_id: 1", "not valid JSON"},
                                           BrokenHostConfig{"NoBridge", nullptr, "JNI Call Error"}),
                         [](const auto& info) { return std::string(info.param.what); });

class ServerInitEventTest : public SdkTest {
protected:
    // On the desktop the login answers only in a later frame. Until a test ticks, the SDK is
    // launched but not ready, so the tests can fire the event by hand at a chosen moment.
    void SetUp() override {
        eng::Application::SetPlatform(eng::Platform::Desktop);
        m_component = MakeBootObjects();
        QoUtils::LaunchAdCompent();
        QoUtils::serverInitEvents.clear();  // the SDK's own listener: this test follows the game's
    }
    QoUtils* m_component = nullptr;
};

TEST_F(ServerInitEventTest, RunsQueuedListenersOnceInOrderAndLaterOnesAtOnce) {
    std::vector<std::string> ran;
    QoUtils::registerServerInitEvent([&] { ran.push_back("a"); });
    QoUtils::registerServerInitEvent([&] {
        ran.push_back("b");
        // The SDK already counts as ready while the queue is being run, so this nested listener
        // runs at once, before "c", and is not appended to the queue.
        QoUtils::registerServerInitEvent([&] { ran.push_back("registered while running"); });
    });
    QoUtils::registerServerInitEvent([&] { ran.push_back("c"); });
    // An empty function is accepted and must be ignored; calling it would throw
    // std::bad_function_call.
    QoUtils::registerServerInitEvent({});
    EXPECT_TRUE(ran.empty());

    m_component->emitServerInit();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "registered while running", "c"}));
    EXPECT_TRUE(QoUtils::serverInitEvents.empty());

    QoUtils::registerServerInitEvent([&] { ran.push_back("after"); });
    EXPECT_EQ(ran.back(), "after");
    Tick(3);  // the login's own answer fires the event again: nothing runs twice
    // Five entries: a, b, the nested one, c and after.
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(ServerInitEventTest, AListenerThatThrowsIsLoggedAndTheOthersRun) {
    int ran = 0;
    QoUtils::registerServerInitEvent([] { throw std::runtime_error("listener broke"); });
    QoUtils::registerServerInitEvent([&] { ++ran; });
    m_component->emitServerInit();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(m_log.HasLine({"server-init listener", "listener broke"}, eng::LogLevel::Error)) << m_log.Text();

    // By now the SDK is ready, so the listener runs inside this call. Its exception has to be
    // caught and logged there too, and must not reach the code that registers it.
    QoUtils::registerServerInitEvent([] { throw std::runtime_error("late listener broke"); });
    EXPECT_TRUE(m_log.Contains("late listener broke", eng::LogLevel::Error));
}

TEST_F(ServerInitEventTest, ReadinessCheckLogsWhileNotReady) {
    QoUtils::directShowLog = true;
    EXPECT_FALSE(QoUtils::checkCommonIsInit());
    EXPECT_TRUE(m_log.Contains("[QoCommon]:组件未初始化成功！"));
    m_component->emitServerInit();
    // A fresh capture is needed because m_log still holds the line written by the first check.
    eng::LogCapture after;
    EXPECT_TRUE(QoUtils::checkCommonIsInit());
    EXPECT_FALSE(after.Contains("组件未初始化成功！"));
}

}  // namespace
