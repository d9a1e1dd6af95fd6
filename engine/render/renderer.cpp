#include "engine/render/renderer.h"

#include <cassert>

namespace eng {

int SpriteTriangles(const SpriteDraw& sprite) {
    return sprite.fan.size() < 3 ? 0 : static_cast<int>(sprite.fan.size()) - 2;
}

void Renderer::BeginFrame(int width, int height) {
    assert(!m_inFrame && "BeginFrame twice without EndFrame");
    m_inFrame = true;
    m_width = width;
    m_height = height;
    m_stats = {};
    m_clip.reset();
    OnBeginFrame();
}

void Renderer::SetClipRect(std::optional<Rect> clip) {
    assert(m_inFrame && "SetClipRect outside a frame");
    if (clip == m_clip) return;
    m_clip = clip;
    ++m_stats.clipChanges;
    OnClipChanged();
}

void Renderer::DrawSprite(const SpriteDraw& sprite) {
    assert(m_inFrame && "DrawSprite outside a frame");
    const int triangles = SpriteTriangles(sprite);
    if (triangles == 0 || sprite.color.a <= 0.0f) return;
    ++m_stats.sprites;
    m_stats.triangles += triangles;
    OnDrawSprite(sprite);
}

void Renderer::DrawText(const TextDraw& text) {
    assert(m_inFrame && "DrawText outside a frame");
    if (text.text.empty() || text.color.a <= 0.0f) return;
    ++m_stats.texts;
    OnDrawText(text);
}

void Renderer::EndFrame() {
    assert(m_inFrame && "EndFrame without BeginFrame");
    OnEndFrame();
    m_inFrame = false;
    m_lastStats = m_stats;
    ++m_frames;
}

}  // namespace eng
