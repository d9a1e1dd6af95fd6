/*
 * Draws the engine's frames with GL by answering the hooks of its renderer base class. A frame
 * prepares its target and clears it; within a pass, sprites and text gather in the batch, which is
 * flushed before the clip changes, before a view starts and when the pass ends. Meshes and
 * particles go to the scene drawer between OnBeginView and OnEndView, and the batch begins again
 * after them. When the frame's target cannot be made, m_targetBroken turns the drawing hooks into
 * no-ops until a later frame succeeds.
 */
#include "engine/render/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl_render_texture.h"
#include "engine/render/shader.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The device comes first because the batch is made on it. If the batch fails, the local device is
// destroyed on return and the caller gets only the error.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(const GlRendererSettings& settings) {
    using CreateResult = Result<std::unique_ptr<GlRenderer>>;
    auto device = GlDevice::Create();
    if (!device) return CreateResult::Fail(device.Error());
    auto batch = GlSpriteBatch::Create(*device.Value());
    if (!batch) return CreateResult::Fail(fmt::format("the GL renderer could not start: {}", batch.Error()));
    return CreateResult::Ok(std::unique_ptr<GlRenderer>(
        new GlRenderer(settings, std::move(device.Value()), std::move(batch.Value()))));
}

// Members are initialised in the order the class declares them, so m_device has to be declared
// ahead of the members built from *m_device. The texture lookup captures `this`, which ties it to
// this renderer's address; it gives null for an empty asset name.
GlRenderer::GlRenderer(const GlRendererSettings& settings, std::unique_ptr<GlDevice> device,
                       std::unique_ptr<GlSpriteBatch> batch)
    : m_settings(settings), m_device(std::move(device)), m_batch(std::move(batch)),
      m_textures(std::make_unique<GlTextureCache>(*m_device)),
      m_shaders(std::make_unique<GlShaderLibrary>(*m_device)),
      m_scene(std::make_unique<GlSceneDrawer>(*m_device, *m_shaders)),
      m_materialTextures([this](std::string_view, const std::string& asset) -> const GlTexture* {
          return asset.empty() ? nullptr : m_textures->ForAsset(asset);
      }),
      m_blitter(std::make_unique<GlBlitter>(*m_device, *m_shaders, *m_textures)) {}

GlRenderer::~GlRenderer() {
    // The pool's targets hold GL objects of the device, which goes before the base class.
    ClearTemporaries();
}

// A window target owns nothing and is simply remade each frame at the current size. An offscreen
// target is kept while its size stays the same; a default m_target counts as a window, so the
// first offscreen frame makes one.
bool GlRenderer::PrepareTarget(int width, int height) {
    if (!m_settings.offscreen) {
        m_target = GlRenderTarget::Window(width, height);
        return true;
    }
    if (!m_targetBroken && !m_target.IsWindow() && m_target.Width() == width && m_target.Height() == height) {
        return true;
    }
    // The old target is released before the new one is made, so the two never take up memory
    // together. After a failure m_target stays empty, and the next frame tries again.
    m_target = {};
    auto target = m_device->CreateRenderTarget({.width = width, .height = height, .depth = true});
    if (!target) {
        // m_targetBroken still holds the previous frame's outcome here, as OnBeginFrame assigns it
        // only after this returns. A run of failing frames therefore logs once.
        if (!m_targetBroken) Log::Error("Frames are not drawn: {}", target.Error());
        return false;
    }
    m_target = std::move(target.Value());
    return true;
}

void GlRenderer::OnBeginFrame() {
    // A frame size of 0 is raised to 1, since a render target needs at least one pixel each way.
    m_targetBroken = !PrepareTarget(std::max(1, FrameWidth()), std::max(1, FrameHeight()));
    if (m_targetBroken) return;
    m_device->Bind(m_target);
    // Clearing obeys the scissor, so a limit left from earlier would leave part of the frame
    // uncleared.
    m_device->SetScissor(std::nullopt);
    m_device->Clear(ClearColor(), true);
}

void GlRenderer::OnBeginPass(std::string_view) {
    if (m_targetBroken) return;
    // A pass sets all the state it relies on, whatever drew before it.
    m_device->Bind(m_target);
    m_device->SetScissor(std::nullopt);
    m_batch->Begin(m_target.Width(), m_target.Height());
}

void GlRenderer::OnClipChanged() {
    if (m_targetBroken) return;
    // Sprites already gathered belong to the old clip and must be drawn before the scissor moves.
    m_batch->Flush();
    const std::optional<Rect> clip = ClipRect();
    if (!clip) {
        m_device->SetScissor(std::nullopt);
        return;
    }
    // Pixels whose centres lie inside the rectangle.
    const long left = std::lround(clip->x);
    const long bottom = std::lround(clip->y);
    // The edges are rounded, not the width: x 10.4 with width 5.2 gives 10 and 16, so 6 pixels,
    // where rounding the width would give 5. Rectangles that share an edge thus meet without a
    // gap.
    const long right = std::lround(clip->x + clip->width);
    const long top = std::lround(clip->y + clip->height);
    m_device->SetScissor(PixelRect{static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
                                   static_cast<int>(top - bottom)});
}

// A texture wins over an asset name. Null means no picture: OnDrawSprite then uses the white
// texture, and PictureSize reports no size.
const GlTexture* GlRenderer::PictureOf(const SpriteSource& source) {
    if (source.texture) return m_textures->ForTexture(*source.texture);
    if (!source.asset.empty()) return m_textures->ForAsset(source.asset);
    return nullptr;
}

void GlRenderer::OnDrawSprite(const SpriteDraw& sprite) {
    if (m_targetBroken) return;
    const GlTexture* picture = PictureOf(sprite.source);
    m_batch->SetTexture(picture ? *picture : m_textures->White());
    m_batch->AddFan(sprite.corners, sprite.fan, sprite.uvRect, sprite.color);
}

void GlRenderer::OnDrawText(const TextDraw& text) {
    if (m_targetBroken) return;
    // Measured along the edges from corner 0, so a rotated rectangle gives its true size. Empty
    // rectangles stop here because both lengths are divisors below.
    const float rectWidth = glm::length(text.corners[3] - text.corners[0]);
    const float rectHeight = glm::length(text.corners[1] - text.corners[0]);
    if (rectWidth <= 0.0f || rectHeight <= 0.0f) return;

    // The key holds what the text picture is asked for by; a wrapWidth of 0 stands for no
    // wrapping. The colour is left out and given to the batch instead, so recoloured text asks for
    // the same key.
    TextKey key;
    key.text = text.text;
    key.font = text.font;
    key.pixelSize = std::max(1, text.pixelSize);
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rectWidth))) : 0;
    key.alignX = std::clamp(text.alignment.x, 0.0f, 1.0f);
    key.lineSpacing = text.lineSpacing;
    const GlTexture* picture = m_textures->ForText(key, FramesRendered());
    if (!picture) return;

    // The block of lines placed by the alignment inside the rectangle, as fractions of the rectangle.
    const float width = static_cast<float>(picture->Width());
    const float height = static_cast<float>(picture->Height());
    // A picture 50 wide in a rectangle of 200, aligned at 0.5, runs from 0.375 to 0.625. One 300
    // wide runs from -0.25 to 1.25, sticking out equally on both sides.
    const float left = std::clamp(text.alignment.x, 0.0f, 1.0f) * (rectWidth - width) / rectWidth;
    const float bottom = std::clamp(text.alignment.y, 0.0f, 1.0f) * (rectHeight - height) / rectHeight;
    const float right = left + width / rectWidth;
    const float top = bottom + height / rectHeight;
    const ScreenQuad block{QuadPoint(text.corners, {left, bottom}), QuadPoint(text.corners, {left, top}),
                           QuadPoint(text.corners, {right, top}), QuadPoint(text.corners, {right, bottom})};
    // Glyphs stay sharp only on whole pixels.
    const Vector2 shift = glm::round(block[0]) - block[0];
    m_batch->SetTexture(*picture);
    m_batch->AddFan(block, kUnitSquareFan, Rect{0.0f, 0.0f, 1.0f, 1.0f}, text.color, shift);
}

void GlRenderer::OnEndPass() {
    if (m_targetBroken) return;
    m_batch->Flush();
    // Read after the flush, which may itself draw. OnBeginView adds its count the same way, and
    // the Begin in OnEndView restarts it, so no call is counted twice.
    CurrentStats().drawCalls += m_batch->DrawCalls();
    m_device->SetScissor(std::nullopt);
}

void GlRenderer::OnEndFrame() {
    if (!m_targetBroken && m_settings.offscreen) m_device->Submit();
    // Runs even when the frame was not drawn, with the same frame number that OnDrawText passes to
    // ForText.
    m_textures->Sweep(FramesRendered());
}

// Only whether depthBits is above 0 matters: 16 and 24 ask for the same depth buffer. A failure is
// logged and returned as null.
std::unique_ptr<RenderTexture> GlRenderer::OnCreateRenderTexture(const RenderTextureDesc& desc) {
    auto target =
        m_device->CreateRenderTarget({.width = desc.width, .height = desc.height, .depth = desc.depthBits > 0});
    if (!target) {
        Log::Error("A temporary render target was not made: {}", target.Error());
        return nullptr;
    }
    return std::make_unique<GlRenderTexture>(desc, std::move(target.Value()));
}

const GlRenderTarget& GlRenderer::CurrentTarget() const {
    // Every RenderTexture of this renderer is one of its own kind.
    const RenderTexture* target = RenderTarget();
    return target ? static_cast<const GlRenderTexture*>(target)->Target() : m_target;
}

void GlRenderer::OnRenderTargetChanged() {
    if (m_targetBroken) return;
    m_device->Bind(CurrentTarget());
}

// A null destination means the frame's own target. When there is no shader, or the blitter's Draw
// returns false, the colour is copied plainly; either way it counts as one draw call.
void GlRenderer::OnBlit(const RenderTexture& source, RenderTexture* destination, const Material* material,
                        const Shader* shader, int pass) {
    if (m_targetBroken) return;
    const GlRenderTarget& from = static_cast<const GlRenderTexture&>(source).Target();
    const GlRenderTarget& to = destination ? static_cast<const GlRenderTexture*>(destination)->Target() : m_target;
    ++CurrentStats().drawCalls;
    if (shader) {
        if (m_blitter->Draw(from.ColorTexture(), to, *shader, pass, material)) return;
    }
    m_device->Blit(from, to);
}

std::optional<Vector2> GlRenderer::PictureSize(const SpriteSource& source) {
    const GlTexture* picture = PictureOf(source);
    if (!picture) return std::nullopt;
    return Vector2{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
}

bool GlRenderer::SupportsShader(const Shader& shader) {
    return m_shaders->Supports(shader);
}

void GlRenderer::OnBeginView(const ViewDraw& view) {
    if (m_targetBroken) return;
    // The sprites gathered so far go first: the view covers what the pass drew before it.
    m_batch->Flush();
    CurrentStats().drawCalls += m_batch->DrawCalls();
    // Lifted so that the clear reaches the whole target, not just the pass's last clip.
    m_device->SetScissor(std::nullopt);
    m_device->Clear(view.background, true);
    m_scene->BeginView(view);
}

void GlRenderer::OnDrawMesh(const MeshDraw& mesh) {
    if (m_targetBroken) return;
    CurrentStats().drawCalls += m_scene->DrawMesh(mesh, m_materialTextures, m_textures->White());
}

void GlRenderer::OnDrawParticles(const ParticleDraw& particles) {
    if (m_targetBroken) return;
    CurrentStats().drawCalls += m_scene->DrawParticles(particles);
}

void GlRenderer::OnEndView() {
    if (m_targetBroken) return;
    m_scene->EndView();
    // Sprites drawn later in the pass need the batch's state back (its count starts again from here).
    m_batch->Begin(CurrentTarget().Width(), CurrentTarget().Height());
}

// Reads the frame's own target, even while drawing is redirected to a render texture. The empty
// image returned for a broken target is what SaveScreenshot takes as nothing drawn.
ImageData GlRenderer::ReadPixels() const {
    if (m_targetBroken) return {};
    return m_device->ReadPixels(m_target);
}

// `error` must not be null: it is written through directly when there are no pixels.
bool GlRenderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
    const ImageData image = ReadPixels();
    if (image.rgba.empty()) {
        *error = fmt::format("screenshot '{}' not written: no frame has been drawn", file.string());
        return false;
    }
    return ImageFile::SavePng(file, image.width, image.height, image.rgba, error);
}

}  // namespace eng
