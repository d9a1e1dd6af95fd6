#pragma once
// The desktop window: an SDL window whose events feed the keyboard state and whose close button ends the run.
// The renderer draws into it once it arrives; until then the window is cleared each frame.
#include <memory>
#include <string>

namespace eng {

class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens a resizable window; false with `error` when no display or video driver is available.
    [[nodiscard]] bool Open(const std::string& title, int width, int height, std::string* error);
    // Applies pending window and keyboard events; a close request asks the application to quit.
    void PumpEvents();
    void Present();
    // Sleeps so the loop keeps to the application's target frame rate; returns the real seconds since the last call.
    float WaitForNextFrame();

    // True when a display is reachable (an X server or Wayland), so the game can open a window.
    static bool DisplayAvailable();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace eng
