/*
 * Collects tinted triangles on the CPU and sends them to GL in runs that share a texture. After
 * Begin, SetTexture chooses the picture, AddFan appends vertices, and Flush uploads and draws
 * them. SetTexture flushes by itself when the picture changes, but the caller must flush before
 * changing other state and after the last item, or pending triangles are drawn under the wrong
 * state or dropped by the next Begin.
 */
#include "engine/render/gl_sprite_batch.h"

#include <array>

namespace eng {
namespace {

// Maps pixels to clip space: on a target 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5, and y
// = 0 is the bottom edge.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Position (2), picture coordinates (2), colour (4).
constexpr std::array<int, 3> kVertexLayout{2, 2, 4};

}  // namespace

Result<std::unique_ptr<GlSpriteBatch>> GlSpriteBatch::Create(GlDevice& device) {
    auto program = device.CreateProgram(kVertexShader, kFragmentShader);
    if (!program) return Result<std::unique_ptr<GlSpriteBatch>>::Fail(program.Error());
    return Result<std::unique_ptr<GlSpriteBatch>>::Ok(
        std::unique_ptr<GlSpriteBatch>(new GlSpriteBatch(device, std::move(program.Value()))));
}

// The uniform's location is read from m_program, so m_program must stay declared before
// m_screenUniform.
GlSpriteBatch::GlSpriteBatch(GlDevice& device, GlProgram program)
    : m_device(device), m_program(std::move(program)), m_stream(device.CreateVertexStream(kVertexLayout)),
      m_screenUniform(m_program.Location("u_screen")) {
    m_device.Use(m_program);
    m_device.SetUniform(m_program.Location("u_texture"), 0);
}

void GlSpriteBatch::Begin(int width, int height) {
    m_device.SetBlend(BlendMode::Alpha);
    m_device.SetDepth(DepthMode::Off);
    m_device.SetCulling(CullMode::Off);
    m_device.Use(m_program);
    m_device.SetUniform(m_screenUniform, Vector2{static_cast<float>(width), static_cast<float>(height)});
    m_texture = nullptr;
    m_vertices.clear();
    m_drawCalls = 0;
}

void GlSpriteBatch::SetTexture(const GlTexture& texture) {
    if (&texture == m_texture) return;
    // Must come before the assignment, because Flush binds m_texture and the pending triangles
    // belong to the old one.
    Flush();
    m_texture = &texture;
}

void GlSpriteBatch::AddFan(const ScreenQuad& corners, std::span<const Vector2> fan, Rect uvRect, Color color,
                           Vector2 pixelShift) {
    auto vertex = [&](Vector2 p) {
        const Vector2 position = QuadPoint(corners, p) + pixelShift;
        // Pictures are stored from their top row, while picture fractions count from the bottom.
        const float u = uvRect.x + p.x * uvRect.width;
        // For a rectangle with y = 0 and height 0.25, the bottom edge gets v = 1 and the top edge
        // v = 0.75.
        const float v = 1.0f - (uvRect.y + p.y * uvRect.height);
        m_vertices.insert(m_vertices.end(), {position.x, position.y, u, v, color.r, color.g, color.b, color.a});
    };
    // Four points give triangles (0, 1, 2) and (0, 2, 3). Writing i + 1 < size, not i < size - 1,
    // keeps an empty fan from wrapping around.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        vertex(fan[0]);
        vertex(fan[i]);
        vertex(fan[i + 1]);
    }
}

void GlSpriteBatch::Flush() {
    if (m_vertices.empty() || !m_texture) return;
    m_stream.Upload(m_vertices);
    // Bound only now: uploads for later items may have bound their own texture in the meantime.
    m_device.BindTexture(0, *m_texture);
    m_device.DrawTriangles(m_stream);
    m_vertices.clear();
    ++m_drawCalls;
}

}  // namespace eng
