/*
 * Records what each frame asked to draw instead of drawing it. The draw hooks append to working
 * buffers, which OnEndFrame swaps with the last-frame buffers that the accessors read, so a frame
 * in progress is not visible to readers. Passes and views are stored as runs: their begin hook
 * notes the index where the run starts, and their end hook works out its length, so each end must
 * follow its own begin. Records copy names, ids and values, not pointers to the drawn objects.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/texture.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace eng {
namespace {

// The snapshot maps use the transparent comparator std::less<>, which lets find take a string_view
// without building a std::string.
template <class Map, class T>
T ValueOr(const Map& map, std::string_view key, T fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

NullRenderer::MaterialSnapshot SnapshotOf(const Material& material) {
    // Filled by position, so this order must match the field order of MaterialSnapshot.
    return {material.Id(),       material.Name(),    material.Shader(),        material.Floats(),
            material.Colors(),   material.Textures(), material.TextureOffsets()};
}

}  // namespace

float NullRenderer::MaterialSnapshot::Float(std::string_view property, float fallback) const {
    return ValueOr(floats, property, fallback);
}

Color NullRenderer::MaterialSnapshot::ColorOf(std::string_view property, Color fallback) const {
    return ValueOr(colors, property, fallback);
}

Vector2 NullRenderer::MaterialSnapshot::Offset(std::string_view property) const {
    return ValueOr(offsets, property, Vector2{0.0f, 0.0f});
}

std::optional<Vector2> NullRenderer::PictureSize(const SpriteSource& source) {
    // Files are never opened here, so only in-memory textures have a known size.
    if (source.texture && source.texture->Width() > 0 && source.texture->Height() > 0) {
        return Vector2{static_cast<float>(source.texture->Width()), static_cast<float>(source.texture->Height())};
    }
    return std::nullopt;
}

std::span<const NullRenderer::Item> NullRenderer::PassItems(std::string_view name) const {
    for (const Pass& pass : m_lastPasses) {
        // The first pass of that name wins. A pass with first 3 and count 2 yields items 3 and 4.
        // The span points into m_lastItems, so it holds only until the next OnEndFrame.
        if (pass.name == name) return std::span<const Item>(m_lastItems).subspan(pass.first, pass.count);
    }
    return {};
}

std::vector<const NullRenderer::MeshItem*> NullRenderer::MeshesOf(std::string_view object) const {
    std::vector<const MeshItem*> found;
    for (const MeshItem& item : m_lastMeshes) {
        // An object can appear several times, once per slot and view drawn. The pointers lead into
        // m_lastMeshes and go stale at the next OnEndFrame.
        if (item.object == object) found.push_back(&item);
    }
    return found;
}

// OnEndFrame already leaves these buffers empty; clearing again drops what a frame that was begun
// but not ended left behind.
void NullRenderer::OnBeginFrame() {
    m_items.clear();
    m_passes.clear();
    m_views.clear();
    m_meshes.clear();
    m_particles.clear();
    m_targetEvents.clear();
}

void NullRenderer::OnBeginPass(std::string_view name) {
    // The current size is the index the pass's first item will get; the count stays 0 until
    // OnEndPass.
    m_passes.push_back({std::string(name), m_items.size(), 0});
}

void NullRenderer::OnEndPass() {
    // Needs a pass begun earlier in the frame. Begun at 4 items and ended at 7, it gets count 3; a
    // pass that drew nothing gets 0.
    m_passes.back().count = m_items.size() - m_passes.back().first;
}

void NullRenderer::OnDrawSprite(const SpriteDraw& sprite) {
    Item item;
    item.kind = ItemKind::Sprite;
    item.corners = sprite.corners;
    item.color = sprite.color;
    // Clip changes are not recorded as events, so each item carries the clip in force at its draw.
    item.clip = ClipRect();
    item.fan.assign(sprite.fan.begin(), sprite.fan.end());
    item.uvRect = sprite.uvRect;
    item.asset = sprite.source.asset;
    item.textureId = sprite.source.texture ? sprite.source.texture->Id() : 0;
    m_items.push_back(std::move(item));
    ++CurrentStats().drawCalls;
}

void NullRenderer::OnDrawText(const TextDraw& text) {
    Item item;
    item.kind = ItemKind::Text;
    item.corners = text.corners;
    item.color = text.color;
    item.clip = ClipRect();
    item.text = text.text;
    item.font = text.font;
    item.pixelSize = text.pixelSize;
    item.alignment = text.alignment;
    item.wrap = text.wrap;
    m_items.push_back(std::move(item));
    ++CurrentStats().drawCalls;
}

void NullRenderer::OnBeginView(const ViewDraw& view) {
    View record;
    if (view.camera) {
        if (const SceneObject* object = view.camera->GetSceneObject()) record.camera = object->Name();
        record.cameraId = view.camera->InstanceId();
    }
    // Target changes leave no record of their own, so the view notes its target here, as it
    // begins.
    record.target = RefTo(RenderTarget());
    record.background = view.background;
    record.view = view.view;
    record.projection = view.projection;
    record.lights = view.lighting.count;
    record.firstMesh = m_meshes.size();
    record.firstParticles = m_particles.size();
    m_views.push_back(std::move(record));
}

void NullRenderer::OnDrawMesh(const MeshDraw& mesh) {
    MeshItem item;
    // A draw belongs to the view begun last, so OnBeginView must have run earlier in the frame.
    item.view = m_views.size() - 1;
    if (mesh.object) {
        item.object = mesh.object->Name();
        item.objectId = mesh.object->InstanceId();
    }
    item.mesh = mesh.mesh;
    item.model = mesh.model;
    // Column 3 of a glm matrix holds the translation; the conversion drops its w.
    item.position = Vector3(mesh.model[3]);
    item.slot = mesh.slot;
    item.transparent = mesh.transparent;
    // Copied by value, so later edits to the material don't alter the record. The material must
    // not be null here.
    item.material = SnapshotOf(*mesh.material);
    m_meshes.push_back(std::move(item));
    // One record is kept per slot, but the statistics count every shader pass: a shader with two
    // passes adds 2.
    CurrentStats().drawCalls += mesh.shader->PassCount();
}

void NullRenderer::OnDrawParticles(const ParticleDraw& particles) {
    ParticlesItem item;
    item.view = m_views.size() - 1;
    if (particles.object) {
        item.object = particles.object->Name();
        item.objectId = particles.object->InstanceId();
    }
    item.billboards.assign(particles.billboards.begin(), particles.billboards.end());
    m_particles.push_back(std::move(item));
    ++CurrentStats().drawCalls;
}

void NullRenderer::OnEndView() {
    View& view = m_views.back();
    // Both counts are what was added since OnBeginView: 5 meshes then and 8 now give 3.
    view.meshCount = m_meshes.size() - view.firstMesh;
    view.particlesCount = m_particles.size() - view.firstParticles;
}

void NullRenderer::OnEndFrame() {
    // Swapped, not moved: the buffers keep their capacity for the next frame.
    m_lastItems.swap(m_items);
    m_lastPasses.swap(m_passes);
    m_lastViews.swap(m_views);
    m_lastMeshes.swap(m_meshes);
    m_lastParticles.swap(m_particles);
    m_lastTargetEvents.swap(m_targetEvents);
    // After the swap these hold the frame before last, which must not run into the next one;
    // clear() destroys the records but keeps the vectors' storage.
    m_items.clear();
    m_passes.clear();
    m_views.clear();
    m_meshes.clear();
    m_particles.clear();
    m_targetEvents.clear();
}

std::unique_ptr<RenderTexture> NullRenderer::OnCreateRenderTexture(const RenderTextureDesc& desc) {
    return std::make_unique<RenderTexture>(desc);
}

NullRenderer::TargetRef NullRenderer::RefTo(const RenderTexture* texture) const {
    // Null stands for the frame itself: id 0, the frame's size and 24 depth bits.
    if (!texture) return {0, FrameWidth(), FrameHeight(), 24};
    return {texture->InstanceId(), texture->Width(), texture->Height(), texture->DepthBits()};
}

void NullRenderer::OnTemporaryTaken(const RenderTexture& texture) {
    TargetEvent& event = m_targetEvents.emplace_back();
    event.kind = TargetEventKind::Take;
    // A take and its release carry the same instance id, which lets a reader pair them.
    event.target = RefTo(&texture);
}

void NullRenderer::OnTemporaryReleased(const RenderTexture& texture) {
    TargetEvent& event = m_targetEvents.emplace_back();
    event.kind = TargetEventKind::Release;
    event.target = RefTo(&texture);
}

void NullRenderer::OnBlit(const RenderTexture& source, RenderTexture* destination, const Material* material,
                          const Shader* shader, int pass) {
    TargetEvent& event = m_targetEvents.emplace_back();
    event.kind = TargetEventKind::Blit;
    event.source = RefTo(&source);
    // A null destination is recorded as the frame.
    event.destination = RefTo(destination);
    if (shader) event.shader = shader->Name();
    event.pass = pass;
    if (material) {
        for (const auto& [name, bound] : material->RenderTextures()) {
            // A property whose target is gone or unset gives null and is left out of the list.
            if (const RenderTexture* texture = bound.Get()) event.boundTargets.push_back({name, RefTo(texture)});
        }
    }
    ++CurrentStats().drawCalls;
}

}  // namespace eng
