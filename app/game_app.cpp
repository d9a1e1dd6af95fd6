#include "app/game_app.h"

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/host/host_stand_in.h"
#include "engine/input/input_script.h"
#include "engine/input/pointer_script.h"
#include "engine/net/http.h"
#include "engine/platform/quit_signals.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_loading.h"
#include "engine/ui/ui_path.h"
#include "framework/framework_component.h"
#include "gameplay/gameplay_registration.h"
#include "screens/game_procedures.h"
#include "sdk/qo_host_stand_in.h"
#include "sdk/sdk_registration.h"
#include "shell/shell_registration.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

fs::path DefaultSaveFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "parkour";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/parkour";
    return fs::current_path() / "save";
}

bool LoadSettings(const LaunchOptions& options, const fs::path& dataDir) {
    eng::Settings& settings = eng::Settings::Current();
    std::string error;
    for (const fs::path& layer : {dataDir / "Configs/settings.json", eng::Settings::UserConfigPath()}) {
        if (!settings.LoadLayer(layer, &error)) {
            eng::Log::Error("{}", error);
            return false;
        }
    }
    for (const auto& [key, value] : options.settings) settings.Override(key, value);
    return true;
}

// Where frames go: a window with OpenGL; headless, the null renderer, or OpenGL offscreen for a screenshot.
struct Display {
    std::unique_ptr<eng::SdlPlatform> window;  // null for the null renderer
    std::unique_ptr<eng::Renderer> renderer;   // declared after the window: it goes before the window's GL context
    eng::GlRenderer* gl = nullptr;             // the renderer when it is the GL one
    bool windowed = false;
};

bool OpenDisplay(const LaunchOptions& options, Display& display) {
    if (options.headless && options.screenshot.empty()) {
        display.renderer = std::make_unique<eng::NullRenderer>();
        return true;
    }
    display.windowed = !options.headless;
    display.window = std::make_unique<eng::SdlPlatform>();
    std::string error;
    const bool opened = display.windowed ? display.window->Open("Parkour", eng::Application::ScreenWidth(),
                                                                eng::Application::ScreenHeight(), &error)
                                         : display.window->OpenOffscreen(&error);
    if (!opened) {
        if (display.windowed) {
            eng::Log::Error("{} (run with --headless where there is no display)", error);
        } else {
            eng::Log::Error("--screenshot draws with OpenGL, and none is available here: {}", error);
        }
        return false;
    }
    auto gl = eng::GlRenderer::Create({.offscreen = !display.windowed});
    if (!gl) {
        eng::Log::Error("{}", gl.Error());
        return false;
    }
    eng::Log::Info("Drawing {} at {} x {} with OpenGL {}", display.windowed ? "in a window" : "offscreen",
                   eng::Application::ScreenWidth(), eng::Application::ScreenHeight(), gl.Value()->Description());
    display.gl = gl.Value().get();
    display.renderer = std::move(gl.Value());
    return true;
}

void SaveScreenshot(eng::GlRenderer& gl, const std::string& file) {
    std::string error;
    if (!gl.SaveScreenshot(file, &error)) {
        eng::Log::Error("{}", error);
        eng::Application::Quit(1);
        return;
    }
    eng::Log::Info("Screenshot of frame {} written to {}", eng::Time::FrameCount(), file);
}

// A SIGINT or SIGTERM noted during a frame ends the run after it, with the signal's status.
void StopOnSignal() {
    const int signal = eng::QuitSignals::Received();
    if (signal == 0 || eng::Application::QuitRequested()) return;
    eng::Log::Info("{} received: the run stops after frame {}", eng::QuitSignals::Name(signal),
                   eng::Time::FrameCount());
    eng::Application::Quit(eng::QuitSignals::ExitStatus(signal));
}

}  // namespace

void RegisterGameTypes() {
    fw::RegisterFrameworkComponents();
    Vostrel::RegisterShell();
    RegisterSdkTypes();
    RegisterGameProcedures();
    RegisterGameplayComponents();
}

int RunGame(const LaunchOptions& options, const char* argv0) {
    const fs::path dataDir = options.dataDir.empty() ? ProgramFolder(argv0) / "GameMain" : fs::path(options.dataDir);
    const fs::path bootScene = dataDir / "Scenes/Boot.scene.json";
    if (!fs::exists(bootScene)) {
        eng::Log::Error("No game data at '{}': {} is missing", dataDir.string(), bootScene.string());
        return 1;
    }
    if (!LoadSettings(options, dataDir)) return 1;
    // Before anything starts SDL, which would take the signals over otherwise.
    eng::QuitSignals quitSignals;

    eng::Application::Reset();
    eng::Application::SetPlatform(options.platform);
    eng::Application::SetHeadless(options.headless);
    eng::Application::SetDataPath(dataDir);
    eng::Application::SetPersistentDataPath(options.saveDir.empty() ? DefaultSaveFolder() : fs::path(options.saveDir));
    if (options.seed) eng::Random::InitState(*options.seed);

    if (!options.trace.empty()) {
        std::string error;
        if (!eng::Trace::Open(options.trace, &error)) {
            eng::Log::Error("{}", error);
            return 1;
        }
    }

    std::optional<eng::PointerScriptDriver> pointer;  // declared first: it outlives `script`, which calls into it
    std::optional<eng::InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
        auto loaded = eng::InputScript::LoadFile(options.inputScript);
        if (!loaded.Ok()) {
            eng::Log::Error("{}", loaded.Error());
            return 1;
        }
        pointer.emplace(loaded.Value().FileName());
        script.emplace(std::move(loaded.Value()));
        pointer->Attach(*script);
        // Clicks name UI elements by path: a scene root or an open form by its asset name, then a child path.
        pointer->SetPathResolver(&eng::UIPath::ScreenCenter);
    }

    eng::TimeSettings time;
    time.fixedStep = options.FixedStep();
    // Before the runtime: scenes that go at its end may still stop sounds. The runtime updates it while it is open.
    eng::AudioDevice audio;
    eng::AudioDeviceSettings audioSettings;
    if (options.headless) audioSettings.driver = eng::AudioDriver::Dummy;
    if (std::string audioError; !audio.Open(audioSettings, &audioError)) eng::Log::Warn("{} No sound.", audioError);
    eng::Runtime runtime(time);
    RegisterGameTypes();
    // The phone host, in-process, for the Android platform; its messages are delivered in the input phase.
    std::unique_ptr<eng::HostStandIn> host;
    eng::Subsystems::Binding hostBinding;
    eng::Connection hostMessages;
    if (options.platform == eng::Platform::Android) {
        host = MakeQoHostStandIn();
        hostBinding = eng::Subsystems::Provide<eng::HostBridge>(*host);
        hostMessages = runtime.AddStep({"host messages", eng::FramePhase::Input, eng::HostBridge::kMessageOrder,
                                        [&host] { host->DeliverMessages(); }, {}});
    }

    Display display;
    if (!OpenDisplay(options, display)) return 1;
    // The program's own frame steps, in the places the runtime's table leaves for them; each leaves the table
    // when its connection goes, before the display and the script it uses.
    std::vector<eng::Connection> steps;
    if (display.windowed) {
        steps.push_back(runtime.AddStep(
            {"platform events", eng::FramePhase::Input, 100, [&display] { display.window->PumpEvents(); }, {}}));
    }
    if (script) {
        steps.push_back(runtime.AddStep({"scripted input", eng::FramePhase::Input, 200,
                                         [&script, &pointer] {
                                             pointer->ApplyFrame();
                                             script->ApplyFrame(eng::Time::FrameCount());
                                             if (script->QuitRequested()) eng::Application::Quit(0);
                                         },
                                         {}}));
    }
    runtime.SetRenderer(display.renderer.get());
    bool screenshotTaken = false;
    if (display.gl && options.atFrame) {
        steps.push_back(runtime.AddStep({"screenshot", eng::FramePhase::Render, 200,
                                         [&] {
                                             if (eng::Time::FrameCount() != *options.atFrame) return;
                                             screenshotTaken = true;
                                             SaveScreenshot(*display.gl, options.screenshot);
                                             // The shot is what the run was for unless --frames asks for more.
                                             if (!options.frames) eng::Application::Quit(0);
                                         },
                                         {}}));
    }
    if (display.windowed) {
        steps.push_back(runtime.AddStep(
            {"present", eng::FramePhase::Render, 300, [&display] { display.window->Present(); }, {}}));
    }
    steps.push_back(runtime.AddStep({"quit signals", eng::FramePhase::SceneSteps, 900, &StopOnSignal, {}}));

    // The --scene hook: the load procedure reads it when the start-up reaches it.
    SetStartScene(options.scene);
    std::string error;
    if (!eng::LoadScene(bootScene, eng::LoadSceneMode::Single, &error)) {
        eng::Log::Error("The boot scene could not be loaded: {}", error);
        return 1;
    }

    std::function<float()> frameDelta;
    if (display.windowed) frameDelta = [&display] { return display.window->WaitForNextFrame(); };
    // A request in flight at the frame limit is seen through to its reply or its time-out, however fast the frames.
    runtime.Run({.frames = options.frames, .maxBusyTime = eng::Http::LongestRequest() + std::chrono::seconds(1)},
                frameDelta);
    if (!options.screenshot.empty() && !screenshotTaken) {
        eng::Log::Error("No screenshot: the run ended after {} frames, before frame {}", eng::Time::FrameCount(),
                        *options.atFrame);
        eng::Application::Quit(1);
    }
    fw::Framework::Shutdown();
    audio.Close();
    eng::Trace::Close();
    int status = eng::Application::ExitCode();
    // A trace that lost lines is a failed run for whoever reads it; the failure was logged when it happened.
    if (status == 0 && !eng::Trace::WriteFailure().empty()) status = 1;
    eng::Log::Info("The run ended after {} frames with status {}", eng::Time::FrameCount(), status);
    return status;
}
