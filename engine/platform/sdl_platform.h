#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, whose events feed the input state (keys,
// mouse, wheel, touches) and whose close button ends the run. Or, for screenshots without a display, the same
// context on SDL's offscreen video driver (EGL, no X server), with a hidden window that gets no events.
//
// One platform at a time: it owns SDL's video system from Open until it is destroyed. The GL renderer made on
// its context must be destroyed before it.
#include <memory>
#include <string>

namespace eng {

class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens a resizable window with a current GL context; false with `error` when no display, video driver or
    // OpenGL 3.3 context is available.
    [[nodiscard]] bool Open(const std::string& title, int width, int height, std::string* error);
    // Makes a current GL context on the offscreen driver (chosen here, whatever SDL_VIDEODRIVER says); false
    // with `error` when it cannot be made. The renderer then draws into a framebuffer of its own.
    [[nodiscard]] bool OpenOffscreen(std::string* error);
    // Applies pending window, keyboard, mouse and touch events; a close request asks the application to quit.
    void PumpEvents();
    // Shows the frame drawn since the last call (swaps the window's buffers); nothing offscreen.
    void Present();
    // Sleeps so the loop keeps to the application's target frame rate (with no target, the display's refresh
    // paces the swaps); returns the real seconds since the last call.
    float WaitForNextFrame();

    // True when a display is reachable (an X server or Wayland), so the game can open a window.
    static bool DisplayAvailable();
    // True when this thread has a current GL context, whoever made it: the GL back-end checks this before it
    // touches GL, since a GL call without a context crashes instead of failing.
    static bool GlContextCurrent();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace eng
