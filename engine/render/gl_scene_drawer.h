#pragma once
// eng::GlSceneDrawer: the scene pass's drawing on a GlDevice: each primitive mesh in a vertex buffer of its own,
// uploaded once, drawn per material slot and shader pass with the view's matrices and lights and the material's
// uniforms (one draw call per pass); and the particles of a system as camera-facing squares streamed in one draw
// call with the "Particles" shader.
//
// BeginView takes the view for the draws up to EndView; EndView leaves texture units as the 2D drawing expects
// them (no sampler bound). Made on a device and a shader library, which must outlive it. Main thread only.
#include "engine/render/gl_device.h"
#include "engine/render/gl_shader_library.h"
#include "engine/render/renderer.h"

#include <array>
#include <vector>

namespace eng {

class GlSceneDrawer {
public:
    GlSceneDrawer(GlDevice& device, GlShaderLibrary& shaders);

    void BeginView(const ViewDraw& view);
    // Returns the draw calls made.
    int DrawMesh(const MeshDraw& mesh, const GlShaderLibrary::TextureLookup& lookup, const GlTexture& white);
    int DrawParticles(const ParticleDraw& particles);
    void EndView();

private:
    // Sets the engine's uniforms of the view on `program`.
    void ApplyView(const GlShaderProgram& program);

    GlDevice& m_device;
    GlShaderLibrary& m_shaders;
    std::array<GlVertexStream, 5> m_meshes;  // by PrimitiveMesh
    GlVertexStream m_particles;
    std::vector<float> m_particleVertices;
    ViewDraw m_view;
    int m_textureUnitsUsed = 0;
};

}  // namespace eng
