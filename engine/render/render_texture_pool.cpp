/*
 * Reuses render targets by exact description, with two flags per entry: `taken` guards against
 * handing a target out twice, `used` lets Sweep tell idle targets from recent ones.
 */
#include "engine/render/render_texture_pool.h"

#include <algorithm>

namespace eng {

RenderTexture* RenderTexturePool::Take(RenderTextureDesc desc) {
    // Clamped before the search, so that a request for 0 x -5 matches a pooled 1 x 1 target.
    desc.width = std::max(1, desc.width);
    desc.height = std::max(1, desc.height);
    desc.depthBits = std::max(0, desc.depthBits);
    for (Entry& entry : m_entries) {
        if (!entry.taken && entry.texture->Desc() == desc) {
            entry.taken = true;
            entry.used = true;
            return entry.texture.get();
        }
    }
    std::unique_ptr<RenderTexture> made = m_make(desc);
    if (!made) return nullptr;
    // The vector may move its entries as it grows, but the textures stay where they are on the
    // heap, so pointers handed out earlier remain good.
    m_entries.push_back({std::move(made), true, true});
    return m_entries.back().texture.get();
}

bool RenderTexturePool::Give(RenderTexture* texture) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [texture](const Entry& entry) { return entry.texture.get() == texture; });
    if (it == m_entries.end() || !it->taken) return false;
    it->taken = false;
    return true;
}

void RenderTexturePool::Sweep() {
    // A target taken and given back in frame 1 survives that frame's sweep with `used` cleared; if
    // frame 2 does not take it, the second sweep drops it.
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.taken && !entry.used; });
    for (Entry& entry : m_entries) entry.used = false;
}

void RenderTexturePool::Clear() {
    m_entries.clear();
}

std::vector<RenderTexture*> RenderTexturePool::Taken() const {
    std::vector<RenderTexture*> taken;
    for (const Entry& entry : m_entries) {
        if (entry.taken) taken.push_back(entry.texture.get());
    }
    return taken;
}

int RenderTexturePool::TakenCount() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.taken; }));
}

}  // namespace eng
