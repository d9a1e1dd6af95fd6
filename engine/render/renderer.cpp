/*
 * Checks the order of frame, pass and view calls, keeps the counts and the current target and
 * clip, and hands the drawing itself to the back-end's On... hooks. Draws that would show nothing
 * are dropped before they are counted or reach a hook. Temporary targets come from the pool, whose
 * factory calls back into the back-end. A list of live renderers, reordered by BeginFrame, decides
 * which one the static calls use.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {

// Renderers alive, the one in use last.
std::vector<Renderer*>& LiveRenderers() {
    // A function-local static is built on first use, so it exists even for a renderer constructed
    // during static initialisation.
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

// Interpolates along the bottom and top edges by p.x, then between those two points by p.y. With
// corners (0,0), (0,10), (20,10), (20,0) and p = (0.25, 0.5), the edge points are (5,0) and
// (5,10), and the result is (5,5).
Vector2 QuadPoint(const ScreenQuad& corners, Vector2 p) {
    const Vector2 bottom = corners[0] + (corners[3] - corners[0]) * p.x;
    const Vector2 top = corners[1] + (corners[2] - corners[1]) * p.x;
    return bottom + (top - bottom) * p.y;
}

int SpriteTriangles(const SpriteDraw& sprite) {
    // Without the size test, an empty fan would count as -2 triangles; four points give 2.
    return sprite.fan.size() < 3 ? 0 : static_cast<int>(sprite.fan.size()) - 2;
}

Renderer::Renderer()
    : m_temporaries([this](const RenderTextureDesc& desc) { return OnCreateRenderTexture(desc); }) {
    LiveRenderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(LiveRenderers(), this);
}

Renderer* Renderer::InUse() {
    const auto& renderers = LiveRenderers();
    return renderers.empty() ? nullptr : renderers.back();
}

void Renderer::BeginFrame(int width, int height) {
    assert(!m_inFrame && "BeginFrame twice without EndFrame");
    // Moving this renderer to the back makes it the one in use. If A and then B were made, A's
    // BeginFrame turns the list into B, A; should A be destroyed, B is in use again.
    std::erase(LiveRenderers(), this);
    LiveRenderers().push_back(this);
    m_inFrame = true;
    m_renderTarget = nullptr;
    m_width = width;
    m_height = height;
    m_stats = {};
    m_clip.reset();
    OnBeginFrame();
}

void Renderer::BeginPass(std::string_view name) {
    assert(m_inFrame && !m_inPass && "BeginPass outside a frame or inside another pass");
    m_inPass = true;
    m_clip.reset();
    m_renderTarget = nullptr;
    ++m_stats.passes;
    OnBeginPass(name);
}

void Renderer::SetClipRect(std::optional<Rect> clip) {
    assert(m_inPass && "SetClipRect outside a pass");
    // An unchanged clip is neither counted nor passed on, so callers may set it before each draw.
    if (clip == m_clip) return;
    m_clip = clip;
    ++m_stats.clipChanges;
    OnClipChanged();
}

void Renderer::DrawSprite(const SpriteDraw& sprite) {
    assert(m_inPass && "DrawSprite outside a pass");
    const int triangles = SpriteTriangles(sprite);
    if (triangles == 0 || sprite.color.a <= 0.0f) return;
    ++m_stats.sprites;
    m_stats.triangles += triangles;
    OnDrawSprite(sprite);
}

void Renderer::DrawText(const TextDraw& text) {
    assert(m_inPass && "DrawText outside a pass");
    if (text.text.empty() || text.color.a <= 0.0f) return;
    ++m_stats.texts;
    OnDrawText(text);
}

void Renderer::BeginView(const ViewDraw& view) {
    assert(m_inPass && !m_inView && "BeginView outside a pass or inside another view");
    m_inView = true;
    ++m_stats.views;
    OnBeginView(view);
}

void Renderer::DrawMesh(const MeshDraw& mesh) {
    assert(m_inView && "DrawMesh outside a view");
    assert(mesh.material && mesh.shader && "a mesh draw needs its material and shader");
    ++m_stats.meshes;
    // A mesh of 12 triangles under a shader with 2 passes adds 24 here, but one to `meshes`.
    m_stats.meshTriangles += MeshTriangles(mesh.mesh) * mesh.shader->PassCount();
    OnDrawMesh(mesh);
}

void Renderer::DrawParticles(const ParticleDraw& particles) {
    assert(m_inView && "DrawParticles outside a view");
    if (particles.billboards.empty()) return;
    m_stats.particles += static_cast<int>(particles.billboards.size());
    OnDrawParticles(particles);
}

void Renderer::EndView() {
    assert(m_inView && "EndView without BeginView");
    OnEndView();
    m_inView = false;
}

void Renderer::EndPass() {
    assert(m_inPass && !m_inView && "EndPass without BeginPass, or inside a view");
    OnEndPass();
    m_inPass = false;
    m_clip.reset();
}

void Renderer::EndFrame() {
    assert(m_inFrame && !m_inPass && "EndFrame without BeginFrame, or inside a pass");
    OnEndFrame();
    m_renderTarget = nullptr;
    // Sweeping waits until OnEndFrame has run, so the back-end can still use the frame's targets
    // there.
    m_temporaries.Sweep();
    m_inFrame = false;
    // Copied after OnEndFrame, so counts a back-end adds there through CurrentStats are included.
    m_lastStats = m_stats;
    ++m_frames;
}

RenderTexture* Renderer::GetTemporary(const RenderTextureDesc& desc) {
    RenderTexture* texture = m_temporaries.Take(desc);
    if (texture) OnTemporaryTaken(*texture);
    return texture;
}

void Renderer::ReleaseTemporary(RenderTexture* texture) {
    // Give refuses a foreign target or one already given back, so the hook runs once per real
    // return.
    if (texture && m_temporaries.Give(texture)) OnTemporaryReleased(*texture);
}

void Renderer::SetRenderTarget(RenderTexture* target) {
    assert(m_inFrame && "SetRenderTarget outside a frame");
    if (target == m_renderTarget) return;
    m_renderTarget = target;
    OnRenderTargetChanged();
}

void Renderer::Blit(const RenderTexture& source, RenderTexture* destination, const Material* material, int pass) {
    assert(m_inFrame && "Blit outside a frame");
    assert(&source != destination && "a blit cannot read the target it writes");
    // Unlike SetRenderTarget, this notifies the back-end even when the destination is already the
    // current target.
    m_renderTarget = destination;
    OnRenderTargetChanged();
    const Shader* shader = material ? Shader::Find(material->Shader()) : nullptr;
    // Passes count from 0: for a shader with 2 passes, pass 2 is refused and the blit becomes a
    // plain copy.
    if (material && (!shader || pass < 0 || pass >= shader->PassCount())) {
        const std::string what = fmt::format("{} pass {}", material->Shader(), pass);
        // The key joins shader name and pass, so each failing pair is logged once per renderer
        // rather than on every frame.
        if (m_missingBlitShaders.insert(what).second) {
            Log::Warn("A blit through the shader '{}' (pass {}) is a plain copy: {}", material->Shader(), pass,
                      shader ? "the shader has no such pass" : "no shader of that name is registered");
        }
        shader = nullptr;
    }
    OnBlit(source, destination, material, shader, shader ? pass : 0);
}

}  // namespace eng
