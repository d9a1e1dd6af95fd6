#include "engine/render/render_components.h"

#include "engine/render/material.h"
#include "engine/render/material_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component_fields.h"

#include <memory>
#include <vector>

namespace eng {
namespace {

using MaterialList = std::vector<std::shared_ptr<Material>>;

// One slot: an asset name (the shared material of that asset), an inline material (one of this renderer's
// own), null (an empty slot), or, in copies of live objects, {"live": ID} (the same material as the original).
bool ReadMaterialSlot(std::shared_ptr<Material>& out, const FieldValue& j, LoadContext& context, std::string& error) {
    if (j.IsNull()) {
        out.reset();
        return true;
    }
    if (j.IsString()) {
        auto loaded = Material::Load(j.AsString());
        if (!loaded) return error = loaded.Error(), false;
        out = loaded.Value();
        return true;
    }
    if (j.IsObject() && j.Has("live")) {
        if (context.checking || !j.Member("live").IsInteger()) {
            return error = "\"live\" names a material of a running program; files name assets or write materials",
                   false;
        }
        out = Material::FindLive(j.Member("live").AsUnsigned());
        if (!out) return error = "the material this copy names is gone", false;
        return true;
    }
    auto material = std::make_shared<Material>();
    if (!ReadMaterialDesc(j, *material, error)) return false;
    out = std::move(material);
    return true;
}

ValueCodec<MaterialList> MaterialListCodec() {
    ValueCodec<MaterialList> codec;
    codec.read = [](MaterialList& out, const FieldValue& j, LoadContext& context, std::string& error) {
        if (!j.IsList()) return error = "expected a list of materials", false;
        out.assign(j.Size(), nullptr);
        for (std::size_t i = 0; i < j.Size(); ++i) {
            if (!ReadMaterialSlot(out[i], j.At(i), context, error)) {
                error = "material " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    };
    codec.write = [](const MaterialList& materials, FieldWriter& j, SaveContext&) {
        j.SetList();
        for (const auto& material : materials) {
            FieldWriter slot = j.Append();
            if (material) {
                slot.Member("live").SetUnsigned(material->Id());
            } else {
                slot.SetNull();
            }
        }
    };
    return codec;
}

ValueCodec<PrimitiveMesh> MeshCodec() {
    return NamedEnum<PrimitiveMesh>({{PrimitiveMesh::Box, "Box"},
                                     {PrimitiveMesh::Sphere, "Sphere"},
                                     {PrimitiveMesh::Capsule, "Capsule"},
                                     {PrimitiveMesh::Cylinder, "Cylinder"},
                                     {PrimitiveMesh::Quad, "Quad"}});
}

}  // namespace

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::m_mesh, MeshCodec())
        .Property(
            "materials", [](const MeshRenderer& r) { return r.SharedMaterials(); },
            [](MeshRenderer& r, MaterialList materials) { r.SetSharedMaterials(std::move(materials)); },
            MaterialListCodec());

    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::m_playOnAwake)
        .Field("looping", &ParticleSystem::m_looping)
        .Property("duration", &ParticleSystem::Duration, &ParticleSystem::SetDuration)
        .Field("startLifetime", &ParticleSystem::m_startLifetime)
        .Field("startSpeed", &ParticleSystem::m_startSpeed)
        .Field("startSize", &ParticleSystem::m_startSize)
        .Field("startColor", &ParticleSystem::m_startColor)
        .Field("rateOverTime", &ParticleSystem::m_rateOverTime)
        .Field("maxParticles", &ParticleSystem::m_maxParticles);
}

}  // namespace eng
