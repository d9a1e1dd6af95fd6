#pragma once
// eng::RenderTexture: an image the renderer can draw into and later sample: a colour buffer of some size and
// format, with a depth buffer when asked. Post effects pass them along a camera's chain (source -> destination)
// and blit through them (engine/render/graphics.h).
//
// Temporary targets: GetTemporary hands out a target of the renderer in use (Renderer::InUse) from its pool,
// reusing a free one of the same size, depth and format; ReleaseTemporary gives it back. Everything taken in a
// frame is meant to be given back within it; targets left free for a whole frame are dropped at its end, so no
// full-size buffer outlives the frames that use it. The pool owns the targets: a pointer from GetTemporary is good
// until ReleaseTemporary. Keep one beyond that through eng::Ref (a material binding does), which reads null once
// the pool has dropped the target.
//
// Each back-end makes its own kind (the GL one holds a framebuffer); the base carries what every back-end knows.
#include "engine/core/object.h"

#include <cstdint>

namespace eng {

enum class RenderTextureFormat {
    RGBA8,  // 8 bits per channel, the frame's own format
};

// What a render target is made of.
struct RenderTextureDesc {
    int width = 1;   // pixels, >= 1
    int height = 1;  // pixels, >= 1
    int depthBits = 0;  // 0: no depth buffer; otherwise a depth buffer of (at least) this many bits
    RenderTextureFormat format = RenderTextureFormat::RGBA8;

    friend bool operator==(const RenderTextureDesc&, const RenderTextureDesc&) = default;
};

class RenderTexture : public Object {
public:
    explicit RenderTexture(const RenderTextureDesc& desc) : m_desc(desc) {}
    ~RenderTexture() override = default;

    int Width() const { return m_desc.width; }
    int Height() const { return m_desc.height; }
    int DepthBits() const { return m_desc.depthBits; }
    RenderTextureFormat Format() const { return m_desc.format; }
    const RenderTextureDesc& Desc() const { return m_desc; }

    // A target of the renderer in use from its pool (sizes below 1 count as 1); null when no renderer is in use.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::RGBA8);
    // Gives a target from GetTemporary back to its pool; null is ignored.
    static void ReleaseTemporary(RenderTexture* texture);

private:
    RenderTextureDesc m_desc;
};

}  // namespace eng
