#pragma once
// eng::RenderTexturePool: a renderer's temporary render targets. Take hands out a free target of the same
// description when there is one, else a new one from the back-end; Give takes it back for reuse. At the end of
// every frame the targets nobody took during it are dropped, so the pool holds only what recent frames used.
//
// The pool owns every target; a pointer from Take is valid until it is given back (and, while free, until the
// end of a frame that did not take it). Main thread only.
#include "engine/render/render_texture.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class RenderTexturePool {
public:
    using Factory = std::function<std::unique_ptr<RenderTexture>(const RenderTextureDesc&)>;

    explicit RenderTexturePool(Factory make) : m_make(std::move(make)) {}
    RenderTexturePool(const RenderTexturePool&) = delete;
    RenderTexturePool& operator=(const RenderTexturePool&) = delete;

    // A target of `desc` (sizes below 1 count as 1); null when the back-end cannot make one.
    RenderTexture* Take(RenderTextureDesc desc);
    // Takes back a target from Take; false (and nothing changes) when it is not one handed out and not yet
    // given back.
    bool Give(RenderTexture* texture);
    // Drops the free targets not taken since the last call. The renderer calls it at the end of every frame.
    void Sweep();
    // Drops every target, taken or not (the back-end is going).
    void Clear();

    // Targets handed out and not given back: how many, and which.
    int TakenCount() const;
    std::vector<RenderTexture*> Taken() const;
    // Targets the pool holds, taken or free.
    int Size() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool taken = false;
        bool used = false;  // taken since the last sweep
    };

    Factory m_make;
    std::vector<Entry> m_entries;
};

}  // namespace eng
