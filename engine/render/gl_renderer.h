#pragma once
// eng::GlRenderer: the OpenGL 3.3 core back-end. It batches sprites and texts into textured, tinted triangles
// (one draw call per run of items with the same texture and clip), draws them with an orthographic projection
// of the screen in pixels, clips with scissor rectangles and keeps its pictures in a GlTextureCache.
//
// It draws either into the window's framebuffer or, offscreen, into a framebuffer of its own sized by each
// BeginFrame. The GL context (SdlPlatform opens one) must be current from Create until the renderer is
// destroyed; the renderer does not present frames: the window swaps its buffers after EndFrame.
#include "engine/core/result.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct GlRendererSettings {
    bool offscreen = false;  // true: draw into an own framebuffer; false: into the window's (default)
};

class GlRenderer : public Renderer {
public:
    // Fails, with the reason, when the current context is missing or older than OpenGL 3.3, or its shaders
    // or framebuffer cannot be made.
    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> Create(const GlRendererSettings& settings);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    std::optional<Vector2> PictureSize(const SpriteSource& source) override;

    // The pixels of the last finished frame, rows from the top. For a window, call it before the buffers
    // are swapped.
    ImageData ReadPixels() const;
    // Writes the last finished frame as a PNG; false with the reason.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

    // Short description of the GL implementation ("4.5 (Core Profile) Mesa ..., llvmpipe ...").
    const std::string& Description() const { return m_description; }
    const GlTextureCache& Textures() const { return *m_textures; }

protected:
    void OnBeginFrame() override;
    void OnClipChanged() override;
    void OnDrawSprite(const SpriteDraw& sprite) override;
    void OnDrawText(const TextDraw& text) override;
    void OnEndFrame() override;

private:
    struct Vertex {
        float x, y;  // screen pixels
        float u, v;  // texture coordinates, v = 0 at the picture's top row
        float r, g, b, a;
    };

    explicit GlRenderer(const GlRendererSettings& settings);
    [[nodiscard]] bool Init(std::string* error);
    [[nodiscard]] bool ResizeTarget(int width, int height, std::string* error);
    // Sends the pending triangles; called when the texture or the clip changes and at the end of the frame.
    void Flush();
    void UseTexture(unsigned int texture);
    // The triangles of a fan over the unit square, mapped through `corners`; picture fractions from `uvRect`.
    void AddFan(const ScreenQuad& corners, std::span<const Vector2> fan, Rect uvRect, Color color,
                Vector2 pixelShift = {});

    GlRendererSettings m_settings;
    std::unique_ptr<GlTextureCache> m_textures;
    std::vector<Vertex> m_vertices;
    unsigned int m_batchTexture = 0;
    unsigned int m_program = 0;
    int m_screenUniform = -1;
    unsigned int m_vao = 0;
    unsigned int m_vbo = 0;
    unsigned int m_framebuffer = 0;  // offscreen only
    unsigned int m_colorBuffer = 0;  // offscreen only
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    bool m_targetBroken = false;  // the offscreen framebuffer could not be sized; frames draw nothing
    std::string m_description;
};

}  // namespace eng
