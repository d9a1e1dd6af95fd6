/*
 * Registers MeshRenderer, ParticleSystem, Camera and Light with the component registry, so that
 * their fields can be read and written by name. Simple values bind to a member or to a getter and
 * setter pair; the codecs here cover mesh shapes and material slots. A renderer's materials travel
 * as one MaterialSlots value: the getter copies both lists out, the codec writes or reads them
 * slot by slot, and the setter moves them back in. The owned flag of a slot decides whether a copy
 * shares that material or gets its own.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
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

// A renderer's slots with which of them are its own, so a copy of a live renderer can take copies of those.
struct MaterialSlots {
    // Parallel to `owned`: index i of both lists describes the same slot, so they must have the
    // same length.
    MaterialList materials;
    std::vector<bool> owned;
};

// One slot: an asset name (the shared material of that asset), an inline material (one of this renderer's
// own), null (an empty slot), or, in copies of live objects, {"live": ID} (the same material as the original).
// A copy writes the original's own materials inline: sharing them would let the original's changes through
// GetMaterial reach the copy.
bool ReadMaterialSlot(std::shared_ptr<Material>& out, bool& owned, const FieldValue& j, LoadContext& context,
                      std::string& error) {
    // Cleared up front, since only the inline branch at the end sets it: an empty, named or live
    // slot is never marked as the renderer's own.
    owned = false;
    if (j.IsNull()) {
        out.reset();
        return true;
    }
    if (j.IsString()) {
        auto loaded = Material::Load(j.AsString());
        // The comma operator stores the message and then yields false; `out` stays as it was.
        if (!loaded) return error = loaded.Error(), false;
        out = loaded.Value();
        return true;
    }
    // Must be tested before the inline branch, which would otherwise take {"live": 7} for a
    // material description.
    if (j.IsObject() && j.Has("live")) {
        if (context.checking || !j.Member("live").IsInteger()) {
            return error = "\"live\" names a material of a running program; files name assets or write materials",
                   false;
        }
        out = Material::FindLive(j.Member("live").AsUnsigned());
        if (!out) return error = "the material this copy names is gone", false;
        return true;
    }
    // Filled in before it is handed over, so a description that fails to read leaves `out` alone.
    auto material = std::make_shared<Material>();
    if (!ReadMaterialDesc(j, *material, error)) return false;
    out = std::move(material);
    owned = true;
    return true;
}

// A renderer with a shared material of ID 7, an empty slot and a material of its own writes
// {"live": 7}, null and a full description; reading that list back gives owned = false, false,
// true. Asset names are accepted on reading but not written here.
ValueCodec<MaterialSlots> MaterialSlotsCodec() {
    ValueCodec<MaterialSlots> codec;
    codec.read = [](MaterialSlots& out, const FieldValue& j, LoadContext& context, std::string& error) {
        if (!j.IsList()) return error = "expected a list of materials", false;
        out.materials.assign(j.Size(), nullptr);
        out.owned.assign(j.Size(), false);
        for (std::size_t i = 0; i < j.Size(); ++i) {
            // std::vector<bool> packs its elements, so they cannot bind to a bool&; a local takes
            // the flag and is stored afterwards.
            bool owned = false;
            if (!ReadMaterialSlot(out.materials[i], owned, j.At(i), context, error)) {
                // Slots count from 0, so a bad second entry reports "material 1: ...". The slots
                // read before it stay filled in `out`.
                error = "material " + std::to_string(i) + ": " + error;
                return false;
            }
            out.owned[i] = owned;
        }
        return true;
    };
    codec.write = [](const MaterialSlots& slots, FieldWriter& j, SaveContext&) {
        j.SetList();
        for (std::size_t i = 0; i < slots.materials.size(); ++i) {
            const Material* material = slots.materials[i].get();
            FieldWriter slot = j.Append();
            if (!material) {
                slot.SetNull();
            } else if (slots.owned[i]) {
                WriteMaterialDesc(*material, slot);
            } else {
                slot.Member("live").SetUnsigned(material->Id());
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
            "materials",
            [](const MeshRenderer& r) {
                return MaterialSlots{r.m_materials, r.m_owned};
            },
            [](MeshRenderer& r, MaterialSlots slots) {
                // Both lists are replaced together, which keeps their lengths equal.
                r.m_materials = std::move(slots.materials);
                r.m_owned = std::move(slots.owned);
            },
            MaterialSlotsCodec());

    // `duration` goes through its accessors, so whatever SetDuration enforces applies to loaded
    // values too; the other fields are written straight to their members.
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

    ComponentRegistry::Register<Camera>("Camera")
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
        .Field("backgroundColor", &Camera::m_backgroundColor)
        .Field("depth", &Camera::m_depth);

    ComponentRegistry::Register<Light>("Light")
        .Field("color", &Light::m_color)
        .Property("intensity", &Light::Intensity, &Light::SetIntensity);
}

}  // namespace eng
