/*
 * Makes and deletes GL objects and keeps the live counts in step with them. GlName carries the
 * rest: Make generates a name and adds one to the count of its kind, a move hands the name over,
 * and Reset deletes it and takes that one off again. Textures, programs and vertex streams hold
 * such names; their uploads go through GL's bind points and so change what is bound. The counts
 * must outlive every name that points at them.
 */
#include "engine/render/gl_objects.h"

#include <epoxy/gl.h>

#include <cassert>
#include <utility>

namespace eng {

int& GlObjectCounts::Of(GlObjectKind kind) {
    switch (kind) {
        case GlObjectKind::Texture: return textures;
        case GlObjectKind::Program: return programs;
        case GlObjectKind::Buffer: return buffers;
        case GlObjectKind::VertexArray: return vertexArrays;
        case GlObjectKind::Framebuffer: return framebuffers;
        case GlObjectKind::Renderbuffer: return renderbuffers;
        case GlObjectKind::Sampler: break;
    }
    return samplers;
}

GlName GlName::Make(GlObjectKind kind, GlObjectCounts& counts) {
    GLuint id = 0;
    switch (kind) {
        case GlObjectKind::Texture: glGenTextures(1, &id); break;
        case GlObjectKind::Program: id = glCreateProgram(); break;
        case GlObjectKind::Buffer: glGenBuffers(1, &id); break;
        case GlObjectKind::VertexArray: glGenVertexArrays(1, &id); break;
        case GlObjectKind::Framebuffer: glGenFramebuffers(1, &id); break;
        case GlObjectKind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case GlObjectKind::Sampler: glGenSamplers(1, &id); break;
    }
    // GL gives 0 when it makes no object. The empty name returned then is not counted, and Reset
    // skips it, so the count stays right.
    if (id == 0) return {};
    ++counts.Of(kind);
    return GlName(kind, id, &counts);
}

// The source is left with id 0, so its destructor deletes nothing; the count does not change, as
// the object only changes hands.
GlName::GlName(GlName&& other) noexcept
    : m_kind(other.m_kind), m_id(std::exchange(other.m_id, 0)), m_counts(std::exchange(other.m_counts, nullptr)) {}

GlName& GlName::operator=(GlName&& other) noexcept {
    if (this != &other) {
        // The object held so far goes first, or its name would be lost while still counted. The
        // self check keeps a self-move from deleting its own object.
        Reset();
        m_kind = other.m_kind;
        m_id = std::exchange(other.m_id, 0);
        m_counts = std::exchange(other.m_counts, nullptr);
    }
    return *this;
}

void GlName::Reset() {
    if (m_id == 0) return;
    switch (m_kind) {
        case GlObjectKind::Texture: glDeleteTextures(1, &m_id); break;
        case GlObjectKind::Program: glDeleteProgram(m_id); break;
        case GlObjectKind::Buffer: glDeleteBuffers(1, &m_id); break;
        case GlObjectKind::VertexArray: glDeleteVertexArrays(1, &m_id); break;
        case GlObjectKind::Framebuffer: glDeleteFramebuffers(1, &m_id); break;
        case GlObjectKind::Renderbuffer: glDeleteRenderbuffers(1, &m_id); break;
        case GlObjectKind::Sampler: glDeleteSamplers(1, &m_id); break;
    }
    --m_counts->Of(m_kind);
    m_id = 0;
    m_counts = nullptr;
}

void GlTexture::Upload(int width, int height, const std::uint8_t* rgba) {
    assert(m_name && "Upload into a texture that owns nothing");
    glBindTexture(GL_TEXTURE_2D, m_name.Id());
    // Rows of any width: the default 4-byte row alignment already fits RGBA, but say so for the reader.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    m_width = width;
    m_height = height;
}

int GlProgram::Location(const char* uniform) const {
    return m_name ? glGetUniformLocation(m_name.Id(), uniform) : -1;
}

std::vector<GlUniformInfo> GlProgram::Uniforms() const {
    std::vector<GlUniformInfo> uniforms;
    if (!m_name) return uniforms;
    GLint count = 0;
    glGetProgramiv(m_name.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_name.Id(), static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        GlUniformInfo info;
        info.name.assign(name, static_cast<std::size_t>(length));
        // GL reports an array by its first element: "lights[0]" with size 4 is listed as "lights",
        // size 4. The location below is asked for with the name as GL gave it.
        if (info.name.ends_with("[0]")) info.name.resize(info.name.size() - 3);
        info.type = type;
        info.location = glGetUniformLocation(m_name.Id(), name);
        info.size = size;
        uniforms.push_back(std::move(info));
    }
    return uniforms;
}

void GlVertexStream::Upload(std::span<const float> floats) {
    assert(m_floatsPerVertex > 0 && floats.size() % static_cast<std::size_t>(m_floatsPerVertex) == 0);
    glBindVertexArray(m_vertexArray.Id());
    // The vertex array does not record this binding, so binding the array alone would leave
    // glBufferData writing to whichever buffer was bound last.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.Id());
    // A new store each time: the driver may still be drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats.size_bytes()), floats.data(), GL_STREAM_DRAW);
    // 12 floats at 3 per vertex make 4 vertices; an empty span makes 0.
    m_vertexCount = static_cast<int>(floats.size() / static_cast<std::size_t>(m_floatsPerVertex));
}

}  // namespace eng
