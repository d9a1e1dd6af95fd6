#pragma once
// eng::GlSpriteBatch: the canvas pass's drawing on a GlDevice: textured, tinted triangles in screen pixels
// ((0, 0) at the bottom left), gathered into one draw call per run of triangles with the same texture. A
// change of texture, or a Flush before a state change (the clip), sends the run gathered so far.
//
// Begin sets the device state the batch needs (its program, alpha blending, no depth, no culling); between Begin
// and the last Flush nobody else may change the device's program, vertex array or texture unit 0. It must go
// before its device.
#include "engine/core/result.h"
#include "engine/render/gl_device.h"
#include "engine/render/renderer.h"

#include <memory>
#include <vector>

namespace eng {

class GlSpriteBatch {
public:
    // Fails, with the reason, when its shaders do not build.
    [[nodiscard]] static Result<std::unique_ptr<GlSpriteBatch>> Create(GlDevice& device);

    // Starts drawing on the bound target, `width` x `height` pixels.
    void Begin(int width, int height);
    // Triangles from here on show `texture` (flushing the run before when it changes); it must live until the
    // next Flush.
    void SetTexture(const GlTexture& texture);
    // The triangles of a fan over the unit square, mapped through `corners`; picture fractions from `uvRect`
    // (v from the bottom of the picture); moved by `pixelShift`.
    void AddFan(const ScreenQuad& corners, std::span<const Vector2> fan, Rect uvRect, Color color,
                Vector2 pixelShift = {});
    // Sends the pending triangles.
    void Flush();
    // Draw calls made since Begin.
    int DrawCalls() const { return m_drawCalls; }

private:
    GlSpriteBatch(GlDevice& device, GlProgram program);

    GlDevice& m_device;
    GlProgram m_program;
    GlVertexStream m_stream;
    int m_screenUniform = -1;
    const GlTexture* m_texture = nullptr;  // the texture of the pending run; it outlives the run
    std::vector<float> m_vertices;
    int m_drawCalls = 0;
};

}  // namespace eng
