/*
 * Starts the game in-process and ticks it up to a chosen point of its start-up. The constructor
 * prepares settings and paths, makes the runtime and loads the boot scene; the two Run methods
 * then tick until their condition holds or the shared frame budget is spent.
 */
#include "bench/headless_game.h"

#include "app/game_app.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/trace.h"
#include "engine/scene/scene_loading.h"
#include "framework/framework_component.h"
#include "screens/game_procedures.h"
#include "shell/game_mgr.h"
#include "shell/game_state.h"

#include <cstdlib>
#include <string>

namespace bench {
namespace {

const std::filesystem::path kData = PARKOUR_BINARY_DIR "/GameMain";

// A benchmark that measures a broken start-up measures nothing: stop the run.
[[noreturn]] void Fail(const std::string& what) {
    eng::Log::Error("bench: {}", what);
    std::abort();
}

}  // namespace

DummyAudio::DummyAudio() {
    std::string error;
    // A failed open is only a warning; the benchmark goes on.
    if (!m_device.Open({.driver = eng::AudioDriver::Dummy}, &error)) eng::Log::Warn("bench: no audio: {}", error);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& saveDir, eng::Renderer* renderer,
                           const std::string& startScene) {
    Vostrel::ResetGameState();
    std::string error;
    if (!eng::Settings::Current().LoadLayer(kData / "Configs/settings.json", &error)) Fail(error);
    eng::Application::SetHeadless(true);
    eng::Application::SetDataPath(kData);
    eng::Application::SetPersistentDataPath(saveDir);
    // Added before the boot scene loads, so an early form is noticed. The match is on raw text and
    // depends on the exact spacing of the trace line.
    m_traceListener = eng::Trace::AddListener([this](const std::string& line) {
        if (line.find("\"event\":\"form_open\"") != std::string::npos &&
            line.find("\"asset\":\"LoadForm\"") != std::string::npos) {
            m_loadingFormOpen = true;
        }
    });

    m_runtime = std::make_unique<eng::Runtime>();
    RegisterGameTypes();
    m_runtime->SetRenderer(renderer ? renderer : &m_renderer);
    SetStartScene(startScene);
    if (!eng::LoadScene(kData / "Scenes/Boot.scene.json", eng::LoadSceneMode::Single, &error)) Fail(error);
}

HeadlessGame::~HeadlessGame() {
    // The framework shuts down while the runtime still exists, as in RunGame.
    fw::Framework::Shutdown();
    m_runtime.reset();
    // The start scene is kept outside this object, so it is cleared for whatever runs next in the
    // process.
    SetStartScene({});
}

bool HeadlessGame::RunToLoadingForm() {
    // Neither Run method resets m_frames: ticks spent reaching the loading form also count against
    // kMaxFrames in RunToStartedRun.
    while (!m_loadingFormOpen && m_frames < kMaxFrames) {
        m_runtime->Tick();
        ++m_frames;
    }
    return m_loadingFormOpen;
}

bool HeadlessGame::RunToStartedRun() {
    while (!GameMgr::isGame && m_frames < kMaxFrames) {
        m_runtime->Tick();
        ++m_frames;
    }
    return GameMgr::isGame;
}

}  // namespace bench
