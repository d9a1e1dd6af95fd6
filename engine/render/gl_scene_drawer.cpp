/*
 * Turns the meshes and billboards of one camera view into GL draw calls. The constructor uploads
 * the primitive meshes; BeginView then stores the view, which DrawMesh and DrawParticles send
 * through ApplyView once the shader library has put their program in use. DrawMesh also records
 * how many texture units its materials took, so that EndView knows which samplers to unbind. A
 * draw made outside BeginView and EndView would use whatever view was stored last.
 */
#include "engine/render/gl_scene_drawer.h"

#include "engine/render/mesh.h"
#include "engine/render/shader.h"

#include <algorithm>

namespace eng {
namespace {

// Position (3), normal (3), texture coordinates (2): the attribute locations shader.h gives.
constexpr std::array<int, 3> kMeshLayout{3, 3, 2};
// The same with a colour at location 3.
constexpr std::array<int, 4> kParticleLayout{3, 3, 2, 4};

// A mesh's enum value is its index in m_meshes, so a new mesh must be added here and the array of
// five must grow with it.
constexpr std::array<PrimitiveMesh, 5> kMeshes{PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                               PrimitiveMesh::Cylinder, PrimitiveMesh::Quad};

}  // namespace

GlSceneDrawer::GlSceneDrawer(GlDevice& device, GlShaderLibrary& shaders)
    : m_device(device), m_shaders(shaders), m_particles(device.CreateVertexStream(kParticleLayout)) {
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "mesh vertices are the stream's eight floats");
    for (const PrimitiveMesh mesh : kMeshes) {
        GlVertexStream& stream = m_meshes[static_cast<std::size_t>(mesh)];
        stream = device.CreateVertexStream(kMeshLayout);
        const std::span<const MeshVertex> vertices = PrimitiveVertices(mesh);
        // Hands the structs over as one flat run of floats, which the size check above makes
        // possible by ruling out padding: 36 vertices give 288 floats. The span must not be empty,
        // since front() is read.
        stream.Upload({&vertices.front().position.x, vertices.size() * 8});
    }
}

void GlSceneDrawer::BeginView(const ViewDraw& view) {
    m_view = view;
    m_textureUnitsUsed = 0;
}

void GlSceneDrawer::ApplyView(const GlShaderProgram& program) {
    m_device.SetUniform(program.view, m_view.view);
    m_device.SetUniform(program.projection, m_view.projection);
    m_device.SetUniform(program.cameraPosition, m_view.position);
    const SceneLighting& lighting = m_view.lighting;
    m_device.SetUniform(program.lightCount, lighting.count);
    // At least one element is sent, so the spans are not empty even without lights; u_lightCount
    // then still tells the shader 0.
    const auto count = static_cast<std::size_t>(std::clamp(lighting.count, 1, SceneLighting::kMaxLights));
    m_device.SetUniform(program.lightDirections, std::span<const Vector3>(lighting.directions.data(), count));
    m_device.SetUniform(program.lightColors, std::span<const Color>(lighting.colors.data(), count));
    m_device.SetUniform(program.ambient, lighting.ambient);
}

int GlSceneDrawer::DrawMesh(const MeshDraw& mesh, const GlShaderLibrary::TextureLookup& lookup,
                            const GlTexture& white) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a model
    // stretched by 2 along x scales the normal's x by 0.5.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(mesh.model)));
    int calls = 0;
    for (int pass = 0; pass < mesh.shader->PassCount(); ++pass) {
        const GlShaderProgram* program = m_shaders.Program(*mesh.shader, pass);
        if (!program) continue;
        m_shaders.Use(*program, mesh.transparent);
        ApplyView(*program);
        m_device.SetUniform(program->model, mesh.model);
        m_device.SetUniform(program->normalMatrix, normalMatrix);
        m_shaders.ApplyMaterial(*program, *mesh.shader, mesh.material, lookup, white);
        for (const GlShaderProgram::Property& property : program->properties) {
            if (property.kind == GlShaderProgram::PropertyKind::Texture) {
                // Units count from 0, so a highest unit of 2 means three units to clear in
                // EndView.
                m_textureUnitsUsed = std::max(m_textureUnitsUsed, property.unit + 1);
            }
        }
        m_device.DrawTriangles(m_meshes[static_cast<std::size_t>(mesh.mesh)]);
        ++calls;
    }
    return calls;
}

int GlSceneDrawer::DrawParticles(const ParticleDraw& particles) {
    const Shader* shader = Shader::Find("Particles");
    const GlShaderProgram* program = shader ? m_shaders.Program(*shader, 0) : nullptr;
    if (!program) return 0;
    // The camera's right and up in world space: the first two rows of the view's rotation.
    const Vector3 right{m_view.view[0][0], m_view.view[1][0], m_view.view[2][0]};
    const Vector3 up{m_view.view[0][1], m_view.view[1][1], m_view.view[2][1]};
    m_particleVertices.clear();
    m_particleVertices.reserve(particles.billboards.size() * 6 * 12);
    for (const Billboard& b : particles.billboards) {
        const Vector3 r = right * (b.size * 0.5f);
        const Vector3 u = up * (b.size * 0.5f);
        auto vertex = [&](Vector3 p, float s, float t) {
            m_particleVertices.insert(m_particleVertices.end(), {p.x, p.y, p.z, 0.0f, 0.0f, -1.0f, s, t, b.color.r,
                                                                 b.color.g, b.color.b, b.color.a});
        };
        const Vector3 c = b.position;
        // Both triangles share the diagonal and wind the same way, clockwise in the right/up
        // plane, so culling treats them alike. A size of 2 puts the corners 1 from the centre
        // along each axis.
        vertex(c - r - u, 0, 0);
        vertex(c + r + u, 1, 1);
        vertex(c + r - u, 1, 0);
        vertex(c - r - u, 0, 0);
        vertex(c - r + u, 0, 1);
        vertex(c + r + u, 1, 1);
    }
    m_particles.Upload(m_particleVertices);
    m_shaders.Use(*program, true);
    ApplyView(*program);
    m_device.DrawTriangles(m_particles);
    return 1;
}

void GlSceneDrawer::EndView() {
    // A sampler object left bound would override the filtering and wrapping of textures the 2D
    // drawing binds to the same unit.
    for (int unit = 0; unit < m_textureUnitsUsed; ++unit) m_device.BindSampler(unit, GlSampler{});
    m_device.SetCulling(CullMode::Off);
    m_device.SetDepth(DepthMode::Off);
    m_textureUnitsUsed = 0;
}

}  // namespace eng
