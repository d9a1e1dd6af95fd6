/*
 * Wraps the OpenGL calls the renderer needs: making textures, programs, samplers, vertex streams
 * and render targets, setting draw state, drawing, copying and reading back. Create checks the
 * context first, and the objects made afterwards are counted in m_live, which must be back at zero
 * when the device goes. GL state is global and is not cached here, so each setter takes effect at
 * once and lasts until something changes it. A draw therefore needs its target bound, its program
 * in use, and its uniforms, textures and modes set beforehand.
 */
#include "engine/render/gl_device.h"

#include "engine/platform/sdl_platform.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace eng {
namespace {

// The compiled shader, or 0 with the compiler's log in `error`.
GLuint CompileShader(GLenum stage, std::string_view source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a NUL.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // A longer log is cut to fit, with its terminating NUL.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = fmt::format("the {} shader did not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Result<std::unique_ptr<GlDevice>> GlDevice::Create() {
    using CreateResult = Result<std::unique_ptr<GlDevice>>;
    // Must come before the version queries, which need a current context to answer.
    if (!SdlPlatform::GlContextCurrent()) return CreateResult::Fail("no OpenGL context is current");
    // epoxy reports the version as 10 x major + minor, so 33 means 3.3. An OpenGL ES context is
    // refused whatever its number.
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        return CreateResult::Fail(fmt::format("OpenGL 3.3 is needed, the context offers {}",
                                              reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    }
    std::unique_ptr<GlDevice> device(new GlDevice());
    device->m_description = fmt::format("{}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return CreateResult::Ok(std::move(device));
}

GlDevice::~GlDevice() {
    // Textures, programs, streams and targets must be destroyed before the device; builds with
    // assertions stop here otherwise.
    assert(m_live == GlObjectCounts{} && "GL objects outlive the device they were made on");
}

// The new texture stays bound to whichever unit is active, replacing the one there, so bind the
// textures for a draw after making new ones.
GlTexture GlDevice::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    GlTexture texture(GlName::Make(GlObjectKind::Texture, m_live));
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    // GL's default minifying filter expects mipmaps; without this setting, a texture with a single
    // level would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.Upload(width, height, rgba);
    return texture;
}

Result<GlProgram> GlDevice::CreateProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    std::string error;
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, &error);
    if (!vertex) return Result<GlProgram>::Fail(error);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, &error);
    if (!fragment) {
        // The vertex shader already exists at this point and would leak if only the error were
        // returned.
        glDeleteShader(vertex);
        return Result<GlProgram>::Fail(error);
    }
    GlName program = GlName::Make(GlObjectKind::Program, m_live);
    glAttachShader(program.Id(), vertex);
    glAttachShader(program.Id(), fragment);
    glLinkProgram(program.Id());
    // The program keeps what it needs of its shaders.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.Id(), sizeof log, nullptr, log);
        return Result<GlProgram>::Fail(fmt::format("the shader program did not link: {}", log));
    }
    return Result<GlProgram>::Ok(GlProgram(std::move(program)));
}

// A sampler bound to a unit overrides the texture's own filtering and wrapping there, so the same
// texture can repeat in one draw and clamp in another.
GlSampler GlDevice::CreateRepeatSampler() {
    GlSampler sampler(GlName::Make(GlObjectKind::Sampler, m_live));
    glSamplerParameteri(sampler.Id(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler.Id(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler.Id(), GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler.Id(), GL_TEXTURE_WRAP_T, GL_REPEAT);
    return sampler;
}

// Describes interleaved floats, where the position in the list is the shader's attribute location.
// Sizes {3, 3, 2} make 8 floats per vertex: a stride of 32 bytes, with attributes 0, 1 and 2 at
// bytes 0, 12 and 24.
GlVertexStream GlDevice::CreateVertexStream(std::span<const int> attributeSizes) {
    GlName vertexArray = GlName::Make(GlObjectKind::VertexArray, m_live);
    GlName buffer = GlName::Make(GlObjectKind::Buffer, m_live);
    int floatsPerVertex = 0;
    for (const int size : attributeSizes) floatsPerVertex += size;
    // The vertex array comes first because it records the attribute setup below. The buffer must
    // be bound before glVertexAttribPointer, which captures the buffer bound at that moment.
    glBindVertexArray(vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    const GLsizei stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    std::size_t offset = 0;
    for (std::size_t i = 0; i < attributeSizes.size(); ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), attributeSizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(attributeSizes[i]);
    }
    return GlVertexStream(std::move(vertexArray), std::move(buffer), floatsPerVertex);
}

Result<GlRenderTarget> GlDevice::CreateRenderTarget(const RenderTargetSettings& settings) {
    // A zero-sized attachment would make the framebuffer incomplete, so a request of 0 x 0 becomes
    // 1 x 1.
    const int width = std::max(1, settings.width);
    const int height = std::max(1, settings.height);
    GlName framebuffer = GlName::Make(GlObjectKind::Framebuffer, m_live);
    GlTexture color = CreateTexture(width, height, nullptr);
    // Stays an empty name when no depth is asked for.
    GlName depth;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.Id(), 0);
    if (settings.depth) {
        depth = GlName::Make(GlObjectKind::Renderbuffer, m_live);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        // The storage format holds depth and stencil together, so it goes to the combined
        // attachment point.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth.Id());
    }
    // The check concerns the bound framebuffer, so it must run before the unbinding below.
    // Afterwards framebuffer 0 is bound, not the one from before the call, and callers must Bind
    // their target again.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        return Result<GlRenderTarget>::Fail(fmt::format(
            "a render target of {} x {} pixels{} is incomplete (status 0x{:x})", width, height,
            settings.depth ? " with depth" : "", status));
    }
    return Result<GlRenderTarget>::Ok(
        GlRenderTarget(std::move(framebuffer), std::move(color), std::move(depth), width, height));
}

void GlDevice::Bind(const GlRenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.FramebufferId());
    // GL keeps the viewport when the framebuffer changes, so without this a smaller target would
    // be drawn with the previous target's size.
    SetViewport({0, 0, target.Width(), target.Height()});
}

void GlDevice::SetViewport(const PixelRect& viewport) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

// Clears what is bound, within the scissor if one is set. With neither a colour nor depth it does
// nothing.
void GlDevice::Clear(std::optional<Color> color, bool depth) {
    GLbitfield buffers = 0;
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
        // glClear obeys the write masks, so a channel masked off would keep its old contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(1.0);
        // SetDepth turns depth writes off in some modes, and the clear would then have no effect.
        // Writes stay on afterwards until SetDepth is called again.
        glDepthMask(GL_TRUE);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (buffers) glClear(buffers);
}

void GlDevice::SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        // Adds the source colour scaled by its alpha and leaves the target's alpha alone: 0.5 at
        // alpha 0.5 over 0.2 gives 0.45.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    }
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 x 0.5 =
    // 0.75. Using the colour factors for it would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlDevice::SetDepth(DepthMode mode) {
    if (mode == DepthMode::Off) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later pass draw over the same surface at an equal depth, and lets
    // geometry at the far plane pass against a cleared buffer.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(mode == DepthMode::TestWrite ? GL_TRUE : GL_FALSE);
}

void GlDevice::SetCulling(CullMode mode) {
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

// No value means no clipping, while a rectangle of zero size lets nothing through. Coordinates
// count from the bottom left corner of the target, as in GL.
void GlDevice::SetScissor(std::optional<PixelRect> scissor) {
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size and would keep the previous rectangle, so such a size is treated
    // as empty.
    glScissor(scissor->x, scissor->y, std::max(0, scissor->width), std::max(0, scissor->height));
}

void GlDevice::Use(const GlProgram& program) {
    glUseProgram(program.Id());
}

// A location is -1 when the program has no active uniform of that name, and the overloads skip it.
// The value goes to the program in use, so call Use first.
void GlDevice::SetUniform(int location, int value) {
    if (location >= 0) glUniform1i(location, value);
}

void GlDevice::SetUniform(int location, Vector4 value) {
    if (location >= 0) glUniform4f(location, value.x, value.y, value.z, value.w);
}

void GlDevice::SetUniform(int location, Vector2 value) {
    if (location >= 0) glUniform2f(location, value.x, value.y);
}

void GlDevice::SetUniform(int location, Color value) {
    if (location >= 0) glUniform4f(location, value.r, value.g, value.b, value.a);
}

void GlDevice::SetUniform(int location, float value) {
    if (location >= 0) glUniform1f(location, value);
}

void GlDevice::SetUniform(int location, Vector3 value) {
    if (location >= 0) glUniform3f(location, value.x, value.y, value.z);
}

void GlDevice::SetUniform(int location, const glm::mat3& value) {
    // glm stores matrices by column as GL expects, so no transposing is asked for.
    if (location >= 0) glUniformMatrix3fv(location, 1, GL_FALSE, &value[0][0]);
}

void GlDevice::SetUniform(int location, const glm::mat4& value) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
}

void GlDevice::SetUniform(int location, std::span<const Vector3> values) {
    // The emptiness check comes before values[0] is touched. Passing the whole span from its first
    // float relies on the elements being three packed floats each.
    if (location >= 0 && !values.empty()) {
        glUniform3fv(location, static_cast<GLsizei>(values.size()), &values[0].x);
    }
}

void GlDevice::SetUniform(int location, std::span<const Color> values) {
    if (location >= 0 && !values.empty()) {
        glUniform4fv(location, static_cast<GLsizei>(values.size()), &values[0].r);
    }
}

void GlDevice::BindSampler(int unit, const GlSampler& sampler) {
    // Stays on the unit across texture and program changes; a sampler whose name is 0 gives the
    // unit back the texture's own settings.
    glBindSampler(static_cast<GLuint>(unit), sampler.Id());
}

void GlDevice::BindTexture(int unit, const GlTexture& texture) {
    // The unit stays active after the call, so later texture binds that do not choose a unit land
    // on it.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture.Id());
}

void GlDevice::DrawTriangles(const GlVertexStream& stream) {
    if (stream.VertexCount() == 0) return;
    glBindVertexArray(stream.VertexArrayId());
    glDrawArrays(GL_TRIANGLES, 0, stream.VertexCount());
}

// Copies colour, and depth on request, stretching the source over the whole destination. The
// scissor test is left off, so a caller that clips must set it again.
void GlDevice::Blit(const GlRenderTarget& source, const GlRenderTarget& destination, bool depth) {
    assert((!depth || (source.HasDepth() && destination.HasDepth() && source.Width() == destination.Width() &&
                       source.Height() == destination.Height())) &&
           "a depth blit needs two depth buffers of one size");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.FramebufferId());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.FramebufferId());
    // The scissor would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    // Linear filtering smooths a resized copy; at equal sizes nearest carries the pixels over
    // exactly.
    const bool scaled = source.Width() != destination.Width() || source.Height() != destination.Height();
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, destination.Width(), destination.Height(),
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    // Depth copies only unscaled, and GL wants them nearest.
    if (depth) {
        glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, destination.Width(), destination.Height(),
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Read and draw framebuffers differ at this point; Bind points both at the destination and
    // sets its viewport, ready for drawing.
    Bind(destination);
}

// Reads the colour back into memory, making the CPU wait until the GPU has finished drawing to the
// target. A target without a size gives an empty image.
ImageData GlDevice::ReadPixels(const GlRenderTarget& target) const {
    ImageData image;
    if (target.Width() <= 0 || target.Height() <= 0) return image;
    image.width = target.Width();
    image.height = target.Height();
    // Widening the first factor makes the whole product std::size_t, so a large picture does not
    // overflow int. 1920 x 1080 needs 8,294,400 bytes.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.FramebufferId());
    // The window's picture is in the back buffer until the swap, so it must be read before that;
    // other targets have a single colour attachment.
    glReadBuffer(target.IsWindow() ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // Rows of four-byte pixels are multiples of 4 already, so this alignment adds no padding and
    // the buffer size above holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up; pictures go from the top.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays
    // put.
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.data(), row.data() + rowBytes, b);
    }
    return image;
}

void GlDevice::Submit() {
    // Hands the queued commands to the GPU without waiting for them to finish.
    glFlush();
}

}  // namespace eng
