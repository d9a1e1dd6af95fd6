/*
 * Holds the program-wide settings in one static AppState that the static accessors read and write
 * directly, without checks or locking. Quitting is only a recorded request: Quit sets a flag and a
 * status, and the code running the loop has to poll QuitRequested and then fetch ExitCode.
 */
#include "engine/core/application.h"

namespace eng {
namespace {

struct AppState {
    Platform platform = Platform::Desktop;
    bool headless = false;
    std::filesystem::path dataPath = "GameMain";
    std::filesystem::path persistentPath = ".";
    int targetFrameRate = -1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool quit = false;
    int exitCode = 0;
};

// Built on first use, so it is ready even when called from another file's static initialiser.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::string_view PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Desktop:
            return "desktop";
        case Platform::Android:
            return "android";
        case Platform::Editor:
            return "editor";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "desktop";
}

Platform Application::RunningPlatform() { return State().platform; }
void Application::SetPlatform(Platform platform) { State().platform = platform; }
bool Application::IsHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }
// Refers to the live setting, so a later SetDataPath or Reset changes what a kept reference shows;
// copy it to keep the old path.
const std::filesystem::path& Application::DataPath() { return State().dataPath; }
void Application::SetDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }
const std::filesystem::path& Application::PersistentDataPath() { return State().persistentPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { State().persistentPath = std::move(path); }

const std::string& Application::Version() {
    static const std::string kVersion = "1.0.0";
    return kVersion;
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::ScreenWidth() { return State().screenWidth; }
int Application::ScreenHeight() { return State().screenHeight; }

void Application::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}

void Application::Quit(int exitCode) {
    AppState& s = State();
    s.quit = true;
    // A zero status can still be replaced: Quit(0), Quit(3), Quit(5) ends with 3.
    if (s.exitCode == 0) s.exitCode = exitCode;
}

bool Application::QuitRequested() { return State().quit; }
int Application::ExitCode() { return State().exitCode; }
void Application::Reset() { State() = AppState{}; }

}  // namespace eng
