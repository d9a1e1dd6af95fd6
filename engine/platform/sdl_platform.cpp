#include "engine/platform/sdl_platform.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/platform/loaded_libraries.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace eng {
namespace {

constexpr int kFallbackFrameRate = 60;  // frames per second without a target and without vsync

// SDL numbers buttons from 1 as left, middle, right; Input numbers them 0 left, 1 right, 2 middle.
std::optional<int> InputButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// SDL gives finger positions as fractions of the window, from the top left.
Vector2 FingerPosition(const SDL_TouchFingerEvent& finger) {
    return ScreenFromTopLeft(finger.x * static_cast<float>(Application::ScreenWidth()),
                             finger.y * static_cast<float>(Application::ScreenHeight()));
}

}  // namespace

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool offscreen = false;
    int swapInterval = -2;  // the interval last asked of SDL; -2 before the first
    bool noVsync = false;   // the display cannot pace swaps: the loop keeps to kFallbackFrameRate instead
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    // Starts SDL's video system and opens a window with a current OpenGL 3.3 core context in it.
    bool OpenGlWindow(const std::string& title, int width, int height, Uint32 flags, std::string* error);
    void ApplySwapInterval();
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids -> Input's, for the fingers down

    void ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        const Vector2 position = FingerPosition(finger);
        if (type == SDL_FINGERDOWN) {
            const int id = Input::FreeFingerId();
            fingers[finger.fingerId] = id;
            Input::SetTouch(id, TouchPhase::Began, position);
            return;
        }
        const auto it = fingers.find(finger.fingerId);
        if (it == fingers.end()) return;
        if (type == SDL_FINGERMOTION) {
            Input::SetTouch(it->second, TouchPhase::Moved, position);
        } else {
            Input::SetTouch(it->second, TouchPhase::Ended, position);
            fingers.erase(it);
        }
    }
};

bool SdlPlatform::State::OpenGlWindow(const std::string& title, int width, int height, Uint32 flags,
                                      std::string* error) {
    const std::set<std::string> librariesBefore = LoadedLibraries::Paths();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("the video system could not start: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scene passes test depth in the window's framebuffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags | SDL_WINDOW_OPENGL);
    if (!window) {
        *error = std::string("the window could not open: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = std::string("no OpenGL 3.3 core context could be made: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        *error = std::string("the OpenGL context could not be made current: ") + SDL_GetError();
        return false;
    }
    // The GL driver and its helpers stay for the process's life (see LoadedLibraries).
    LoadedLibraries::KeepLoadedSince(librariesBefore);
    return true;
}

// With a target frame rate the loop paces itself; without one the display's refresh does (vsync).
void SdlPlatform::State::ApplySwapInterval() {
    const int wanted = Application::TargetFrameRate() > 0 ? 0 : 1;
    if (!context || offscreen || wanted == swapInterval) return;
    swapInterval = wanted;
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted == 1 && !noVsync) {
        noVsync = true;
        Log::Info("The display has no vsync ({}); frames are paced at {} per second", SDL_GetError(),
                  kFallbackFrameRate);
    }
}

SdlPlatform::SdlPlatform() : m_state(std::make_unique<State>()) {}

SdlPlatform::~SdlPlatform() {
    if (m_state->context) SDL_GL_DeleteContext(m_state->context);
    if (m_state->window) SDL_DestroyWindow(m_state->window);
    if (m_state->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool SdlPlatform::GlContextCurrent() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

bool SdlPlatform::Open(const std::string& title, int width, int height, std::string* error) {
    // An offscreen platform earlier in the process leaves its driver choice behind.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!m_state->OpenGlWindow(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN, error)) return false;
    m_state->ApplySwapInterval();
    Application::SetScreenSize(width, height);
    // Start the pointer where it is, so its first move in the window is not a jump from the corner.
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(m_state->window, &windowX, &windowY);
    Input::SetMousePosition(
        ScreenFromTopLeft(static_cast<float>(globalX - windowX), static_cast<float>(globalY - windowY)));
    return true;
}

void SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: Application::Quit(0); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (auto key = KeyCodeFromName(SDL_GetKeyName(event.key.keysym.sym))) {
                    Input::SetKeyState(*key, event.type == SDL_KEYDOWN);
                }
                break;
            }
            // SDL also reports touches as a mouse; those copies are dropped so a tap is not seen twice.
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(
                    ScreenFromTopLeft(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(
                    ScreenFromTopLeft(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                if (auto button = InputButton(event.button.button)) {
                    Input::SetMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::AddMouseScroll(Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                m_state->ApplyFinger(event.tfinger, event.type);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Application::SetScreenSize(event.window.data1, event.window.data2);
                }
                break;
            default: break;
        }
    }
}

bool SdlPlatform::OpenOffscreen(std::string* error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    m_state->offscreen = true;
    // The window only carries the context: the renderer draws into its own framebuffer of any size.
    if (!m_state->OpenGlWindow("offscreen", 64, 64, SDL_WINDOW_HIDDEN, error)) {
        *error = "SDL's offscreen video driver (EGL) gave no OpenGL 3.3 context: " + *error;
        return false;
    }
    return true;
}

void SdlPlatform::Present() {
    if (!m_state->context || m_state->offscreen) return;
    SDL_GL_SwapWindow(m_state->window);
}

float SdlPlatform::WaitForNextFrame() {
    using clock = std::chrono::steady_clock;
    m_state->ApplySwapInterval();
    const int target = Application::TargetFrameRate();
    const int fps = target > 0 ? target : m_state->noVsync ? kFallbackFrameRate : 0;
    if (fps > 0) {
        auto next = m_state->last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    auto now = clock::now();
    float seconds = std::chrono::duration<float>(now - m_state->last).count();
    m_state->last = now;
    return seconds;
}

}  // namespace eng
