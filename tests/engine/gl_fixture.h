#pragma once
// Test support for the GL back-end tests: a GL context on SDL's offscreen driver (no X server), pixels read back
// from a render target, addressed from the bottom left like the screen, and colour comparisons with a tolerance
// for the driver's rounding.
#include "engine/core/math.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace eng::test {

// A current OpenGL 3.3 context on the offscreen driver; null with the reason when none can be had.
inline std::unique_ptr<SdlPlatform> OpenOffscreenContext(std::string* error) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->OpenOffscreen(error)) return nullptr;
    return platform;
}

// An offscreen GL renderer on a context of its own (kept in `platform`, which must outlive the renderer); null
// with the reason when either cannot be had.
inline std::unique_ptr<GlRenderer> OpenOffscreenRenderer(std::unique_ptr<SdlPlatform>& platform, std::string* error) {
    platform = OpenOffscreenContext(error);
    if (!platform) return nullptr;
    auto created = GlRenderer::Create({.offscreen = true});
    if (!created) {
        *error = created.Error();
        return nullptr;
    }
    return std::move(created.Value());
}

inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

inline Color32 ToColor32(Color c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A frame read back from the GPU, addressed in screen pixels from the bottom left like the UI.
class ReadBack {
public:
    explicit ReadBack(ImageData image) : m_image(std::move(image)) {}

    int Width() const { return m_image.width; }
    int Height() const { return m_image.height; }
    Color32 At(int x, int y) const {
        const std::uint8_t* p =
            &m_image.rgba[(static_cast<std::size_t>(m_image.height - 1 - y) * m_image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in [x0, x1) x [y0, y1) for which `test` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color32)>& test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
        }
        return count;
    }

private:
    ImageData m_image;
};

}  // namespace eng::test
