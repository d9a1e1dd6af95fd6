#pragma once
// eng::GlDevice: the OpenGL 3.3 core context as the renderer uses it. It makes the GL objects (textures, shader
// programs, vertex streams, render targets with depth) and holds the state a pass sets before it draws: the
// target and viewport, clearing, blending, depth testing, culling and the scissor. The passes of a frame are
// drawn on it; no other code of the engine calls GL, except the objects it makes.
//
// The context (SdlPlatform opens one) must be current from Create until the device and every object made on
// it are gone. Each pass sets all the state it relies on: the device does not restore state between passes.
// Main thread only.
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/gl_objects.h"
#include "engine/render/gl_render_target.h"
#include "engine/render/image_file.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// A rectangle of whole pixels, from the bottom left of the target.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class BlendMode {
    Opaque,    // the source replaces what is there
    Alpha,     // straight alpha over what is there; the target's alpha builds up towards opaque
    Additive,  // the source times its alpha is added to what is there
};

// Fragments as near as the stored depth pass too, so a second material drawn over the same mesh shows.
enum class DepthMode {
    Off,        // no test, no writes
    TestWrite,  // nearer (or as near) fragments pass and write their depth
    Test,       // nearer (or as near) fragments pass; the depth stays
};

enum class CullMode {
    Off,    // both sides drawn
    Back,   // faces turned away from the viewer are dropped
    Front,  // faces turned towards the viewer are dropped
};

class GlDevice {
public:
    // Fails, with the reason, when no context is current or it is older than OpenGL 3.3 core.
    [[nodiscard]] static Result<std::unique_ptr<GlDevice>> Create();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Short description of the GL implementation ("4.5 (Core Profile) Mesa ..., llvmpipe ...").
    const std::string& Description() const { return m_description; }
    // The objects made on this device that are still alive.
    const GlObjectCounts& LiveObjects() const { return m_live; }

    // A texture holding `rgba` (width * height * 4 bytes, rows from the top; null leaves the pixels undefined).
    GlTexture CreateTexture(int width, int height, const std::uint8_t* rgba);
    // Compiles and links GLSL 330 core sources; the error says which stage failed and the compiler's log.
    [[nodiscard]] Result<GlProgram> CreateProgram(std::string_view vertexSource, std::string_view fragmentSource);
    // A sampler that wraps coordinates around and filters linearly.
    GlSampler CreateRepeatSampler();
    // A stream whose vertices hold, at attribute locations 0, 1, ..., the given numbers of floats.
    GlVertexStream CreateVertexStream(std::span<const int> attributeSizes);
    // Fails, with the reason, when the framebuffer of that size cannot be made complete.
    [[nodiscard]] Result<GlRenderTarget> CreateRenderTarget(const RenderTargetSettings& settings);

    // Draws into `target` from now on, over the whole of it (the viewport is set to its size).
    void Bind(const GlRenderTarget& target);
    void SetViewport(const PixelRect& viewport);
    // Clears the colour (when given) and the depth (to the farthest) of the bound target, inside the scissor.
    void Clear(std::optional<Color> color, bool depth);
    void SetBlend(BlendMode mode);
    void SetDepth(DepthMode mode);
    void SetCulling(CullMode mode);
    // Limits drawing and clearing to `scissor`; nullopt lifts the limit.
    void SetScissor(std::optional<PixelRect> scissor);

    void Use(const GlProgram& program);
    // Uniforms of the program in use; a location of -1 is ignored.
    void SetUniform(int location, int value);
    void SetUniform(int location, Vector4 value);
    void SetUniform(int location, Vector2 value);
    void SetUniform(int location, Color value);
    void SetUniform(int location, float value);
    void SetUniform(int location, Vector3 value);
    void SetUniform(int location, const glm::mat3& value);
    void SetUniform(int location, const glm::mat4& value);
    // Arrays: `values` fill elements 0, 1, ...
    void SetUniform(int location, std::span<const Vector3> values);
    void SetUniform(int location, std::span<const Color> values);
    void BindTexture(int unit, const GlTexture& texture);
    // Samples the texture unit through `sampler`; an empty sampler gives the texture's own settings back.
    void BindSampler(int unit, const GlSampler& sampler);
    // Draws the stream's vertices as triangles with the program in use.
    void DrawTriangles(const GlVertexStream& stream);

    // Copies `source` onto all of `destination`, scaled (linearly) when their sizes differ; with `depth`, the
    // depth too (both need depth buffers of the same size). Leaves `destination` bound for drawing.
    void Blit(const GlRenderTarget& source, const GlRenderTarget& destination, bool depth = false);
    // The colour pixels of `target`, rows from the top. For the window, read before its buffers are swapped.
    ImageData ReadPixels(const GlRenderTarget& target) const;
    // Hands the commands queued so far to the driver. A window's swap does it; a frame drawn offscreen must call
    // it, or the driver keeps collecting frames that nothing reads.
    void Submit();

private:
    GlDevice() = default;

    GlObjectCounts m_live;
    std::string m_description;
};

}  // namespace eng
