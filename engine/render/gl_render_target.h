#pragma once
// eng::GlRenderTarget: what a pass draws into: a framebuffer of its own, with a colour texture (RGBA8, so a later
// pass can sample it: post effects blit through such targets) and, when asked, a depth buffer (24 bits, with
// 8 of stencil); or the window's framebuffer, which it does not own.
//
// Make one with GlDevice::CreateRenderTarget; bind, clear, blit and read it back through the device. Move-only;
// it must go before its device.
#include "engine/render/gl_objects.h"

namespace eng {

struct RenderTargetSettings {
    int width = 1;      // pixels, >= 1
    int height = 1;     // pixels, >= 1
    bool depth = true;  // a depth (and stencil) buffer beside the colour (default on)
};

class GlRenderTarget {
public:
    // The window's framebuffer at its current size in pixels; its depth is whatever the window was made with.
    static GlRenderTarget Window(int width, int height);

    GlRenderTarget() = default;
    GlRenderTarget(GlName framebuffer, GlTexture color, GlName depth, int width, int height);

    // The GL framebuffer name; 0 for the window.
    unsigned int FramebufferId() const { return m_framebuffer.Id(); }
    bool IsWindow() const { return !m_framebuffer; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasDepth() const { return IsWindow() || static_cast<bool>(m_depth); }
    // The colour attachment, to sample in a later pass; empty for the window.
    const GlTexture& ColorTexture() const { return m_color; }

private:
    GlName m_framebuffer;
    GlTexture m_color;
    GlName m_depth;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace eng
