#pragma once
// Facts about the running program that game code asks for: the platform it runs as, the data and save
// folders, the version, the target frame rate, the screen size, and the request to quit with a status.

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

enum class Platform { Desktop, Android, Editor };

// "desktop", "android" or "editor", as the command line and the logs write it.
std::string_view PlatformName(Platform platform);

class Application {
public:
    static Platform RunningPlatform();
    static void SetPlatform(Platform platform);
    static bool IsEditor() { return RunningPlatform() == Platform::Editor; }
    static bool IsHeadless();
    static void SetHeadless(bool headless);

    // Where the game's data lives (the built copy of GameMain) and where it keeps its saved state.
    static const std::filesystem::path& DataPath();
    static void SetDataPath(std::filesystem::path path);
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    static const std::string& Version();

    // Frames per second the loop aims for in a window; -1 = as fast as the display allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Ends the run after the current frame, with this exit status. The first non-zero status wins.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Back to the defaults; for tests.
    static void Reset();
};

}  // namespace eng
