#include "engine/platform/sdl_platform.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/keyboard.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace eng {

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

SdlPlatform::SdlPlatform() : m_state(std::make_unique<State>()) {}

SdlPlatform::~SdlPlatform() {
    if (m_state->renderer) SDL_DestroyRenderer(m_state->renderer);
    if (m_state->window) SDL_DestroyWindow(m_state->window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool SdlPlatform::Open(const std::string& title, int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("the video system could not start: ") + SDL_GetError();
        return false;
    }
    m_state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m_state->window) {
        *error = std::string("the window could not open: ") + SDL_GetError();
        return false;
    }
    m_state->renderer = SDL_CreateRenderer(m_state->window, -1, 0);
    Application::SetScreenSize(width, height);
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
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Application::SetScreenSize(event.window.data1, event.window.data2);
                }
                break;
            default: break;
        }
    }
}

void SdlPlatform::Present() {
    if (!m_state->renderer) return;
    SDL_SetRenderDrawColor(m_state->renderer, 24, 28, 36, 255);
    SDL_RenderClear(m_state->renderer);
    SDL_RenderPresent(m_state->renderer);
}

float SdlPlatform::WaitForNextFrame() {
    using clock = std::chrono::steady_clock;
    const int fps = Application::TargetFrameRate();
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
