#include "app/game_app.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/trace.h"
#include "engine/input/input_script.h"
#include "engine/platform/sdl_platform.h"
#include "engine/scene/scene_loading.h"
#include "framework/framework_component.h"
#include "screens/game_procedures.h"
#include "shell/shell_registration.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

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

bool LoadSettings(const eng::LaunchOptions& options, const fs::path& dataDir) {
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

}  // namespace

int RunGame(const eng::LaunchOptions& options, const char* argv0) {
    const fs::path dataDir = options.dataDir.empty() ? ProgramFolder(argv0) / "GameMain" : fs::path(options.dataDir);
    const fs::path bootScene = dataDir / "Scenes/Boot.scene.json";
    if (!fs::exists(bootScene)) {
        eng::Log::Error("No game data at '{}': {} is missing", dataDir.string(), bootScene.string());
        return 1;
    }
    if (!LoadSettings(options, dataDir)) return 1;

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

    std::optional<eng::InputScriptPlayer> script;
    if (!options.inputScript.empty()) {
        auto loaded = eng::InputScript::LoadFile(options.inputScript);
        if (!loaded.Ok()) {
            eng::Log::Error("{}", loaded.Error());
            return 1;
        }
        script.emplace(std::move(loaded.Value()));
    }

    eng::TimeSettings time;
    time.fixedStep = options.FixedStep();
    eng::Runtime runtime(time);
    fw::RegisterFrameworkComponents();
    Vostrel::RegisterShell();
    RegisterGameProcedures();

    std::unique_ptr<eng::SdlPlatform> window;
    if (!options.headless) {
        window = std::make_unique<eng::SdlPlatform>();
        std::string error;
        if (!window->Open("Parkour", eng::Application::ScreenWidth(), eng::Application::ScreenHeight(), &error)) {
            eng::Log::Error("{} (run with --headless where there is no display)", error);
            return 1;
        }
        runtime.AddHook(eng::Runtime::Phase::Input, [&window] { window->PumpEvents(); });
        runtime.AddHook(eng::Runtime::Phase::Render, [&window] { window->Present(); });
    }
    if (script) {
        runtime.AddHook(eng::Runtime::Phase::Input, [&script] {
            script->ApplyFrame(eng::Time::FrameCount());
            if (script->QuitRequested()) eng::Application::Quit(0);
        });
    }

    std::string error;
    if (!eng::LoadScene(bootScene, eng::LoadSceneMode::Single, &error)) {
        eng::Log::Error("The boot scene could not be loaded: {}", error);
        return 1;
    }

    for (std::int64_t frame = 0; !eng::Application::QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        runtime.Tick(window ? window->WaitForNextFrame() : 0.0f);
    }
    fw::GameFramework::Shutdown();
    const int status = eng::Application::ExitCode();
    eng::Trace::Close();
    return status;
}
