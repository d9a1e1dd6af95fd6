#pragma once
// eng::GlRenderer: the OpenGL 3.3 core back-end: the renderer's passes drawn on a GlDevice. The frame's target is
// the window's framebuffer or, offscreen, a render target of its own (colour and depth) sized by each
// BeginFrame. The canvas pass draws through a GlSpriteBatch (one draw call per run of items with the same
// texture and clip, an orthographic projection of the screen in pixels, clips as scissor rectangles), with its
// pictures in a GlTextureCache. The camera views draw through a GlSceneDrawer with the shaders' programs in a
// GlShaderLibrary and the materials' textures from the same cache.
//
// The GL context (SdlPlatform opens one) must be current from Create until the renderer is destroyed. The
// renderer does not present frames: the window swaps its buffers after EndFrame; an offscreen frame is handed
// to the driver at EndFrame, as a swap would.
#include "engine/core/result.h"
#include "engine/render/gl_blitter.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_render_target.h"
#include "engine/render/gl_scene_drawer.h"
#include "engine/render/gl_shader_library.h"
#include "engine/render/gl_sprite_batch.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/image_file.h"
#include "engine/render/renderer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

struct GlRendererSettings {
    bool offscreen = false;  // true: draw into an own render target; false: into the window's (default)
};

class GlRenderer : public Renderer {
public:
    // Fails, with the reason, when the current context is missing or older than OpenGL 3.3, or its shaders
    // cannot be made.
    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> Create(const GlRendererSettings& settings);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    std::optional<Vector2> PictureSize(const SpriteSource& source) override;
    bool SupportsShader(const Shader& shader) override;

    // The pixels of the last finished frame, rows from the top. For a window, call it before the buffers
    // are swapped.
    ImageData ReadPixels() const;
    // Writes the last finished frame as a PNG; false with the reason.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

    // Short description of the GL implementation ("4.5 (Core Profile) Mesa ..., llvmpipe ...").
    const std::string& Description() const { return m_device->Description(); }
    GlDevice& Device() { return *m_device; }
    const GlTextureCache& Textures() const { return *m_textures; }
    // Where the frames are drawn: the offscreen target, or the window's framebuffer.
    const GlRenderTarget& FrameTarget() const { return m_target; }
    // Where draws go now: the render target set (Renderer::SetRenderTarget), else the frame's.
    const GlRenderTarget& CurrentTarget() const;

protected:
    void OnBeginFrame() override;
    void OnBeginPass(std::string_view name) override;
    void OnClipChanged() override;
    void OnDrawSprite(const SpriteDraw& sprite) override;
    void OnDrawText(const TextDraw& text) override;
    void OnEndPass() override;
    void OnEndFrame() override;
    void OnBeginView(const ViewDraw& view) override;
    void OnDrawMesh(const MeshDraw& mesh) override;
    void OnDrawParticles(const ParticleDraw& particles) override;
    void OnEndView() override;
    std::unique_ptr<RenderTexture> OnCreateRenderTexture(const RenderTextureDesc& desc) override;
    void OnRenderTargetChanged() override;
    void OnBlit(const RenderTexture& source, RenderTexture* destination, const Material* material,
                const Shader* shader, int pass) override;

private:
    GlRenderer(const GlRendererSettings& settings, std::unique_ptr<GlDevice> device,
               std::unique_ptr<GlSpriteBatch> batch);
    // Makes the frame's target `width` x `height`; false (logged once in a row) when it cannot be made.
    bool PrepareTarget(int width, int height);
    // The texture a sprite shows; null when its picture is missing.
    const GlTexture* PictureOf(const SpriteSource& source);

    GlRendererSettings m_settings;
    // Declared first, so it goes last: everything below holds objects made on it.
    std::unique_ptr<GlDevice> m_device;
    GlRenderTarget m_target;
    std::unique_ptr<GlSpriteBatch> m_batch;
    std::unique_ptr<GlTextureCache> m_textures;
    std::unique_ptr<GlShaderLibrary> m_shaders;
    std::unique_ptr<GlSceneDrawer> m_scene;
    GlShaderLibrary::TextureLookup m_materialTextures;  // a material's textures by asset name, from m_textures
    std::unique_ptr<GlBlitter> m_blitter;
    bool m_targetBroken = false;  // the offscreen target could not be sized; frames draw nothing
};

}  // namespace eng
