#pragma once
// The objects a GlDevice makes on the GL context, each owning its GL names (RAII, move-only): textures, shader
// programs and vertex streams (a vertex array with its buffer). Each counts itself in its device's
// GlObjectCounts while alive, so a leak of GL objects shows as a count that grows.
//
// Make them through GlDevice. An object must go before its device, with the context still current; a
// default-made or moved-from object owns nothing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class GlObjectKind { Texture, Program, Buffer, VertexArray, Framebuffer, Renderbuffer, Sampler };

// The GL objects alive on a device, by kind.
struct GlObjectCounts {
    int textures = 0;
    int programs = 0;
    int buffers = 0;
    int vertexArrays = 0;
    int framebuffers = 0;
    int renderbuffers = 0;
    int samplers = 0;

    int& Of(GlObjectKind kind);
    friend bool operator==(const GlObjectCounts&, const GlObjectCounts&) = default;
};

// One GL object name, deleted with this holder and counted in `counts` while held.
class GlName {
public:
    GlName() = default;
    // Generates a new object of `kind` (a program is created empty).
    static GlName Make(GlObjectKind kind, GlObjectCounts& counts);
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept;
    GlName& operator=(GlName&& other) noexcept;
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    unsigned int Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    // Deletes the object now.
    void Reset();

private:
    GlName(GlObjectKind kind, unsigned int id, GlObjectCounts* counts) : m_kind(kind), m_id(id), m_counts(counts) {}

    GlObjectKind m_kind = GlObjectKind::Texture;
    unsigned int m_id = 0;
    GlObjectCounts* m_counts = nullptr;
};

// An RGBA8 texture, sampled linearly and clamped at its edges; rows are stored from the top of the picture.
class GlTexture {
public:
    GlTexture() = default;
    explicit GlTexture(GlName name) : m_name(std::move(name)) {}

    unsigned int Id() const { return m_name.Id(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    explicit operator bool() const { return static_cast<bool>(m_name); }

    // Replaces the pixels (`width` * `height` * 4 bytes, or null for undefined ones); leaves it bound to the
    // active texture unit.
    void Upload(int width, int height, const std::uint8_t* rgba);

private:
    GlName m_name;
    int m_width = 0;
    int m_height = 0;
};

// A uniform a program uses, as the linker reports it.
struct GlUniformInfo {
    std::string name;  // without the "[0]" of an array
    unsigned int type = 0;  // the GL type (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
    int location = -1;
    int size = 1;  // array elements
};

// A linked shader program.
class GlProgram {
public:
    GlProgram() = default;
    explicit GlProgram(GlName name) : m_name(std::move(name)) {}

    unsigned int Id() const { return m_name.Id(); }
    // The location of a uniform; -1 when the program has none of that name (setting it does nothing).
    int Location(const char* uniform) const;
    // Every uniform the linked program uses (those the compiler dropped as unused are not listed).
    std::vector<GlUniformInfo> Uniforms() const;

private:
    GlName m_name;
};

// How a texture is read when it is sampled through this: linear filtering, coordinates wrapping around (a texture
// whose offset scrolls repeats), whatever the texture's own settings.
class GlSampler {
public:
    GlSampler() = default;
    explicit GlSampler(GlName name) : m_name(std::move(name)) {}
    unsigned int Id() const { return m_name.Id(); }

private:
    GlName m_name;
};

// Vertices of float attributes (locations 0, 1, ... with the given component counts, interleaved), streamed anew
// for each draw.
class GlVertexStream {
public:
    GlVertexStream() = default;
    GlVertexStream(GlName vertexArray, GlName buffer, int floatsPerVertex)
        : m_vertexArray(std::move(vertexArray)), m_buffer(std::move(buffer)), m_floatsPerVertex(floatsPerVertex) {}

    unsigned int VertexArrayId() const { return m_vertexArray.Id(); }
    int VertexCount() const { return m_vertexCount; }
    // Replaces the vertices; `floats` holds whole vertices. Leaves the stream bound.
    void Upload(std::span<const float> floats);

private:
    GlName m_vertexArray;
    GlName m_buffer;
    int m_floatsPerVertex = 0;
    int m_vertexCount = 0;
};

}  // namespace eng
