/*
 * Builds render targets from GL names handed over by move; a window target gets empty names, so
 * destroying it deletes nothing.
 */
#include "engine/render/gl_render_target.h"

#include <utility>

namespace eng {

GlRenderTarget GlRenderTarget::Window(int width, int height) {
    return GlRenderTarget({}, {}, {}, width, height);
}

GlRenderTarget::GlRenderTarget(GlName framebuffer, GlTexture color, GlName depth, int width, int height)
    : m_framebuffer(std::move(framebuffer)), m_color(std::move(color)), m_depth(std::move(depth)), m_width(width),
      m_height(height) {}

}  // namespace eng
