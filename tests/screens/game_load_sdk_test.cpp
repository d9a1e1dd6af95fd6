// The load procedure's set-up launches the SDK from the boot scene's objects and listens for it being ready: in
// the editor the listener runs inside the set-up, on the desktop once the analytics login has answered.
#include "engine/core/log.h"
#include "framework/core/procedure_manager.h"
#include "framework/fsm_component.h"
#include "screens/game_procedures.h"
#include "sdk/qo_utils.h"
#include "tests/shell/framework_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class NextProcedure : public fw::ProcedureBase {};

class GameLoadSdkTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        eng::SceneObject* par = eng::SceneObject::Create("QoUtilsPar");
        eng::SceneObject* child = eng::SceneObject::Create("QoUtils", par);
        child->SetActive(false);
        m_sdk = child->AddComponent<QoUtils>();
    }

    void TearDown() override {
        m_procedures.Shutdown();
        FrameworkFixture::TearDown();
    }

    // Makes the procedure machine, which runs every procedure's set-up.
    void MakeMachine() {
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureGameLoad>());
        procedures.push_back(std::make_unique<NextProcedure>());
        ASSERT_TRUE(m_procedures.Initialize(Vostrel::GameEntry::Fsm()->Manager(), std::move(procedures)));
    }

    std::vector<std::string> Events() const { return TraceValues("analytics", "name"); }

    eng::LogCapture m_log;
    fw::ProcedureManager m_procedures;
    QoUtils* m_sdk = nullptr;
};

const std::vector<std::string> kReadyEvent = {"ruvk_广告组件初始化成功"};

TEST_F(GameLoadSdkTest, InTheEditorTheSetUpLaunchesTheSdkAndItsListenerRunsAtOnce) {
    MakeMachine();
    EXPECT_EQ(QoUtils::instance.Get(), m_sdk);
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(QoUtils::commonIsInit);
    EXPECT_EQ(Events(), kReadyEvent);
    EXPECT_TRUE(m_log.Contains("组件初始化成功：开始展示广告！", eng::LogLevel::Info));
    Tick(3);
    EXPECT_EQ(Events(), kReadyEvent) << "the listener runs once";
}

class DesktopGameLoadSdkTest : public GameLoadSdkTest {
protected:
    eng::Platform RunningPlatform() const override { return eng::Platform::Desktop; }
};

TEST_F(DesktopGameLoadSdkTest, TheListenerWaitsForTheLoginsAnswer) {
    MakeMachine();
    EXPECT_EQ(QoUtils::instance.Get(), m_sdk);
    EXPECT_FALSE(QoUtils::commonIsInit);
    EXPECT_TRUE(Events().empty());
    Tick();
    EXPECT_TRUE(QoUtils::commonIsInit);
    EXPECT_EQ(Events(), kReadyEvent);
    EXPECT_TRUE(m_log.Contains("组件初始化成功：开始展示广告！", eng::LogLevel::Info));
    Tick(3);
    EXPECT_EQ(Events(), kReadyEvent);
}

// Without the SDK's objects the set-up still runs; nothing is launched and the listener is dropped.
TEST_F(GameLoadSdkTest, WithoutTheSdksObjectsNothingIsLaunched) {
    eng::Destroy(m_sdk->GetSceneObject()->Parent());
    Tick();
    MakeMachine();
    Tick(3);
    EXPECT_FALSE(QoUtils::instance);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(m_log.Contains("the SDK is not launched", eng::LogLevel::Warn));
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
}

}  // namespace
