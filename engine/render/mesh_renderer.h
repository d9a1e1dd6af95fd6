#pragma once
// eng::MeshRenderer: draws a primitive mesh (engine/render/mesh.h) at its object's transform with one material
// per sub-mesh slot (several slots allowed; the primitives have one sub-mesh, extra materials draw it again on
// top, as an outline pass would).
//
// Shared and own materials: SharedMaterials are what the renderer was given, possibly shared with others.
// Materials() and GetMaterial() give the renderer copies of its own on first use (each slot copied once), so a
// change through them never reaches another renderer; SetMaterial/SetMaterials install materials the caller
// made, which count as the renderer's own. After that SharedMaterials() returns the own copies too (they are
// what it draws with). A file's inline materials are the renderer's own; a copy of a live renderer shares the
// original's shared materials and takes copies of its own ones.
//
// Drawing is the render pass's business; the renderer only holds what to draw. `enabled` hides it.
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace eng {

class Material;

class MeshRenderer : public Component {
public:
    PrimitiveMesh Mesh() const { return m_mesh; }
    void SetMesh(PrimitiveMesh mesh) { m_mesh = mesh; }

    // What the renderer draws with, shared or not; slots may be null (drawn with nothing).
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    // Replaces every slot with shared materials (none counts as the renderer's own).
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Every slot as the renderer's own copy (made on first use of each shared slot).
    const std::vector<std::shared_ptr<Material>>& Materials();
    // Slot 0 as the renderer's own copy, or null when there is no slot 0 material.
    Material* GetMaterial();
    // Installs materials the caller made as the renderer's own (no copy is taken of them).
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether slot `index` holds a material of the renderer's own.
    bool OwnsMaterial(std::size_t index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderComponents();

    PrimitiveMesh m_mesh = PrimitiveMesh::Box;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_owned;  // one flag per slot
};

}  // namespace eng
