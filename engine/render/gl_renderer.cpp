#include "engine/render/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/core/texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {
namespace {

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

GLuint CompileShader(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = fmt::format("the {} shader did not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

// The point of a quadrilateral at fractions (u, v) of its sides, (0, 0) at its first corner.
Vector2 Bilinear(const ScreenQuad& corners, Vector2 p) {
    const Vector2 bottom = corners[0] + (corners[3] - corners[0]) * p.x;
    const Vector2 top = corners[1] + (corners[2] - corners[1]) * p.x;
    return bottom + (top - bottom) * p.y;
}

}  // namespace

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(const GlRendererSettings& settings) {
    using CreateResult = Result<std::unique_ptr<GlRenderer>>;
    if (!SDL_GL_GetCurrentContext()) return CreateResult::Fail("no OpenGL context is current");
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        return CreateResult::Fail(fmt::format("OpenGL 3.3 is needed, the context offers {}",
                                              reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(settings));
    std::string error;
    if (!renderer->Init(&error)) return CreateResult::Fail(fmt::format("the GL renderer could not start: {}", error));
    return CreateResult::Ok(std::move(renderer));
}

GlRenderer::GlRenderer(const GlRendererSettings& settings) : m_settings(settings) {}

GlRenderer::~GlRenderer() {
    m_textures.reset();
    if (m_colorBuffer) glDeleteRenderbuffers(1, &m_colorBuffer);
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_program) glDeleteProgram(m_program);
}

bool GlRenderer::Init(std::string* error) {
    m_description = fmt::format("{}, {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return false;
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        *error = fmt::format("the shader program did not link: {}", log);
        return false;
    }
    m_screenUniform = glGetUniformLocation(m_program, "u_screen");
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    m_textures = std::make_unique<GlTextureCache>();
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        *error = fmt::format("GL error 0x{:x} while setting up", status);
        return false;
    }
    return true;
}

bool GlRenderer::ResizeTarget(int width, int height, std::string* error) {
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    if (!m_colorBuffer) glGenRenderbuffers(1, &m_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
    if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        *error = fmt::format("an offscreen framebuffer of {} x {} pixels is incomplete (status 0x{:x})", width, height,
                             status);
        return false;
    }
    m_targetWidth = width;
    m_targetHeight = height;
    return true;
}

void GlRenderer::OnBeginFrame() {
    const int width = std::max(1, FrameWidth());
    const int height = std::max(1, FrameHeight());
    if (m_settings.offscreen) {
        if (width != m_targetWidth || height != m_targetHeight || m_targetBroken) {
            std::string error;
            const bool wasBroken = m_targetBroken;
            m_targetBroken = !ResizeTarget(width, height, &error);
            if (m_targetBroken && !wasBroken) Log::Error("Frames are not drawn: {}", error);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_targetWidth = width;
        m_targetHeight = height;
    }
    // The 2D pass sets all the state it relies on, whatever drew before it.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Color clear = ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniform2f(m_screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glActiveTexture(GL_TEXTURE0);
    m_batchTexture = 0;
    m_vertices.clear();
}

void GlRenderer::OnClipChanged() {
    Flush();
    const std::optional<Rect> clip = ClipRect();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Pixels whose centres lie inside the rectangle.
    const long left = std::lround(clip->x);
    const long bottom = std::lround(clip->y);
    const long right = std::lround(clip->x + clip->width);
    const long top = std::lround(clip->y + clip->height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom), static_cast<GLsizei>(std::max(0L, right - left)),
              static_cast<GLsizei>(std::max(0L, top - bottom)));
}

void GlRenderer::UseTexture(unsigned int texture) {
    if (texture == m_batchTexture) return;
    Flush();
    m_batchTexture = texture;
}

void GlRenderer::AddFan(const ScreenQuad& corners, std::span<const Vector2> fan, Rect uvRect, Color color,
                        Vector2 pixelShift) {
    auto vertex = [&](Vector2 p) {
        const Vector2 position = Bilinear(corners, p) + pixelShift;
        // Pictures are stored from their top row, while picture fractions count from the bottom.
        const float u = uvRect.x + p.x * uvRect.width;
        const float v = 1.0f - (uvRect.y + p.y * uvRect.height);
        m_vertices.push_back({position.x, position.y, u, v, color.r, color.g, color.b, color.a});
    };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        vertex(fan[0]);
        vertex(fan[i]);
        vertex(fan[i + 1]);
    }
}

void GlRenderer::OnDrawSprite(const SpriteDraw& sprite) {
    if (m_targetBroken) return;
    const GlTextureEntry* picture = nullptr;
    if (sprite.source.texture) {
        picture = m_textures->ForTexture(*sprite.source.texture);
    } else if (!sprite.source.asset.empty()) {
        picture = m_textures->ForAsset(sprite.source.asset);
    }
    UseTexture(picture ? picture->id : m_textures->White().id);
    AddFan(sprite.corners, sprite.fan, sprite.uvRect, sprite.color);
}

void GlRenderer::OnDrawText(const TextDraw& text) {
    if (m_targetBroken) return;
    const float rectWidth = glm::length(text.corners[3] - text.corners[0]);
    const float rectHeight = glm::length(text.corners[1] - text.corners[0]);
    if (rectWidth <= 0.0f || rectHeight <= 0.0f) return;

    TextKey key;
    key.text = text.text;
    key.font = text.font;
    key.pixelSize = std::max(1, text.pixelSize);
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(rectWidth))) : 0;
    key.alignX = std::clamp(text.alignment.x, 0.0f, 1.0f);
    key.lineSpacing = text.lineSpacing;
    const GlTextureEntry* picture = m_textures->ForText(key, FramesRendered());
    if (!picture) return;

    // The block of lines placed by the alignment inside the rectangle, as fractions of the rectangle.
    const float width = static_cast<float>(picture->width);
    const float height = static_cast<float>(picture->height);
    const float left = std::clamp(text.alignment.x, 0.0f, 1.0f) * (rectWidth - width) / rectWidth;
    const float bottom = std::clamp(text.alignment.y, 0.0f, 1.0f) * (rectHeight - height) / rectHeight;
    const float right = left + width / rectWidth;
    const float top = bottom + height / rectHeight;
    const ScreenQuad block{Bilinear(text.corners, {left, bottom}), Bilinear(text.corners, {left, top}),
                           Bilinear(text.corners, {right, top}), Bilinear(text.corners, {right, bottom})};
    // Glyphs stay sharp only on whole pixels.
    const Vector2 shift = glm::round(block[0]) - block[0];
    UseTexture(picture->id);
    AddFan(block, kUnitSquareFan, Rect{0.0f, 0.0f, 1.0f, 1.0f}, text.color, shift);
}

void GlRenderer::Flush() {
    if (m_vertices.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    // Bound only now: uploads for later items may have bound their own texture in the meantime.
    glBindTexture(GL_TEXTURE_2D, m_batchTexture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    ++CurrentStats().drawCalls;
    m_vertices.clear();
}

void GlRenderer::OnEndFrame() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    m_textures->Sweep(FramesRendered());
}

std::optional<Vector2> GlRenderer::PictureSize(const SpriteSource& source) {
    const GlTextureEntry* picture = nullptr;
    if (source.texture) {
        picture = m_textures->ForTexture(*source.texture);
    } else if (!source.asset.empty()) {
        picture = m_textures->ForAsset(source.asset);
    }
    if (!picture) return std::nullopt;
    return Vector2{static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

ImageData GlRenderer::ReadPixels() const {
    ImageData image;
    if (m_targetWidth <= 0 || m_targetHeight <= 0 || m_targetBroken) return image;
    image.width = m_targetWidth;
    image.height = m_targetHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (m_settings.offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up; pictures go from the top.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < image.height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.data(), row.data() + rowBytes, b);
    }
    return image;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
    const ImageData image = ReadPixels();
    if (image.rgba.empty()) {
        *error = fmt::format("screenshot '{}' not written: no frame has been drawn", file.string());
        return false;
    }
    return ImageFile::SavePng(file, image.width, image.height, image.rgba, error);
}

}  // namespace eng
