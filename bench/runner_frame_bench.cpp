// One frame of the player's runner walking the 600-box course (bench/box_course.h): the framework's tick of the
// runner's state machine, the walk (the ground test's sphere overlap, the controller's move with its contact
// reports to the runner's rules), the fall check, and the trigger reports of the coins along the way. Beside it
// the same frame with no run on (the runner's machine does nothing then): what the frame costs without the
// runner. physics_bench's BareCapsuleSweep is the yardstick: a runner frame is meant to cost at most about 12
// sweeps of a bare capsule in the same boxes.
#include "app/game_app.h"
#include "bench/box_course.h"
#include "bench/share_label.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "framework/base_component.h"
#include "framework/event_component.h"
#include "framework/framework_component.h"
#include "framework/fsm_component.h"
#include "framework/resource_component.h"
#include "framework/setting_component.h"
#include "gameplay/character_collider.h"
#include "gameplay/game_data.h"
#include "gameplay/player.h"
#include "shell/game_entry.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/game_state.h"
#include "shell/save_data.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

// The built data beside the benchmark programs: <build>/bench/<program> and <build>/GameMain.
std::filesystem::path BuiltData() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "GameMain";
}
constexpr int kCoinEverySections = 10;

[[noreturn]] void Fail(const std::string& what) {
    eng::Log::Error("bench: {}", what);
    std::abort();
}

// The framework's components a runner needs (its machine, the save), the course, one checkpoint platform just
// before its start, a coin every few sections at body height, the player object and the level controller; the
// run started as the play procedure starts it.
class RunnerCourse {
public:
    RunnerCourse() {
        Vostrel::ResetGameState();
        eng::Application::SetHeadless(true);
        eng::Application::SetDataPath(BuiltData());
        eng::Application::SetPersistentDataPath(m_save);
        m_runtime = std::make_unique<eng::Runtime>();
        RegisterGameTypes();
        m_runtime->Scenes().CreateScene("Bench");
        eng::SceneObject* framework = eng::SceneObject::Create("Framework");
        framework->AddComponent<fw::BaseComponent>();
        framework->AddComponent<fw::EventComponent>();
        framework->AddComponent<fw::FsmComponent>();
        framework->AddComponent<fw::ResourceComponent>();
        framework->AddComponent<fw::SettingComponent>();
        m_runtime->Tick();
        Vostrel::GameEntry::InitBuiltinComponents();
        LoadSkins();

        m_course = std::make_unique<BoxCourse>();
        const eng::Vector3 start = m_course->Start();
        eng::SceneObject* checkpoints = eng::SceneObject::Create("Checkpoints");
        eng::SceneObject* platform =
            eng::SceneObject::Create("PlatformStart", eng::SceneObject::Create("Checkpoint0", checkpoints));
        platform->GetTransform()->SetPosition({0, m_course->TopAt(0) - 0.5f, start.z - 3});
        platform->AddComponent<eng::BoxCollider>()->SetSize({4, 1, 2});
        for (int section = kCoinEverySections; section < BoxCourse::kSections; section += kCoinEverySections) {
            const float z = (static_cast<float>(section) + 0.5f) * BoxCourse::kSectionLength;
            eng::SceneObject* coin = eng::SceneObject::Create("Coin");
            coin->GetTransform()->SetPosition({0, m_course->TopAt(z) + 1, z});
            auto* trigger = coin->AddComponent<eng::SphereCollider>();
            trigger->SetIsTrigger(true);
            m_coins.push_back(coin);
        }

        eng::SceneObject* body = eng::SceneObject::Create("Player");
        body->SetActive(false);
        body->SetLayer(eng::Layers::NameToLayer("Player"));
        auto* controller = body->AddComponent<eng::CharacterController>();
        controller->SetCenter({0, 1, 0});
        m_player = body->AddComponent<Player>();
        m_player->SetEnabled(false);
        m_player->character = eng::SceneObject::Create("Character", body)->GetTransform();
        m_player->playerCamera = eng::SceneObject::Create("Main Camera", body)->GetTransform();
        body->AddComponent<CharacterCollider>()->head = eng::SceneObject::Create("Head", body)->GetTransform();
        body->SetActive(true);

        eng::SceneObject* levelObject = eng::SceneObject::Create("GameData");
        GameData* level = levelObject->AddComponent<GameData>();
        level->player = m_player.Get();
        level->checkPointParent = checkpoints->GetTransform();
        m_runtime->Tick();
        if (level->platformStartObjs.size() != 1) Fail("the level controller did not gather the checkpoint");
        GameMgr::isGame = true;
        level->GameLuanch();
        m_runtime->Tick();
        if (!m_player->Enabled()) Fail("the run did not start");
    }

    ~RunnerCourse() {
        fw::Framework::Shutdown();
        m_runtime.reset();
        std::filesystem::remove_all(m_save);
    }

    // One frame walking forward; back to the start, coins re-armed, once past the course's end.
    void WalkFrame() {
        Player* player = m_player.Get();
        eng::Transform* body = player->GetTransform();
        if (body->Position().z > m_course->End() - 1.0f || body->Position().y < m_course->TopAt(0) - 20) {
            body->SetPosition(m_course->Start());
            for (eng::SceneObject* coin : m_coins) coin->SetActive(true);
        }
        player->moveDir = {0, 0, 1};
        m_runtime->Tick();
    }

    Player& Runner() const { return *m_player.Get(); }

private:
    static void LoadSkins() {
        for (int n = 1; n <= SaveData::kSkinCount; ++n) {
            auto skin = eng::LoadTemplateFile(BuiltData() / fmt::format("Res/Skin/Character_{}_Prefab.prefab", n));
            if (!skin.Ok()) Fail(skin.Error());
            GameResources::Instance().AddSkin(std::make_shared<const eng::Template>(std::move(skin.Value())));
        }
    }

    struct FreshEngine {
        FreshEngine() { eng::ResetEngineState(); }
    } m_fresh;
    eng::LogCapture m_quiet;
    const std::filesystem::path m_save = std::filesystem::temp_directory_path() / "parkour_runner_bench";
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<BoxCourse> m_course;
    std::vector<eng::SceneObject*> m_coins;  // live as long as the course's scene
    eng::Ref<Player> m_player;
};

void RunnerFrame(benchmark::State& state) {
    RunnerCourse course;
    int grounded = 0;
    for (auto _ : state) {
        course.WalkFrame();
        grounded += course.Runner().isGround;
    }
    bench::LabelShare(state, "grounded", grounded);
}
BENCHMARK(RunnerFrame);

// The same frame with the run off: the runner's state machine is ticked but does nothing.
void FrameWithoutRun(benchmark::State& state) {
    RunnerCourse course;
    GameMgr::isGame = false;
    for (auto _ : state) course.WalkFrame();
}
BENCHMARK(FrameWithoutRun);

}  // namespace
}  // namespace bench
