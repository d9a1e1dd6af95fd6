/*
 * Keeps a renderer's material slots in two parallel vectors, the materials and a flag per slot for
 * those it owns, and replaces a shared slot with a private copy when mutable access is first asked
 * for. The setters change both vectors together, so one index serves both. Enabling and disabling
 * enters the renderer in the list of enabled ones and takes it out.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/enabled_components.h"
#include "engine/render/material.h"

namespace eng {

void MeshRenderer::OnEnable() {
    EnabledComponents<MeshRenderer>::Add(this);
}

void MeshRenderer::OnDisable() {
    EnabledComponents<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_owned.push_back(false);
        return;
    }
    m_materials.front() = std::move(material);
    m_owned.front() = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        // An owned slot is skipped so that edits made through an earlier call survive; a null slot
        // has nothing to copy.
        if (m_owned[i] || !m_materials[i]) continue;
        m_materials[i] = std::make_shared<Material>(*m_materials[i]);
        m_owned[i] = true;
    }
    return m_materials;
}

Material* MeshRenderer::GetMaterial() {
    if (m_materials.empty() || !m_materials.front()) return nullptr;
    if (!m_owned.front()) {
        m_materials.front() = std::make_shared<Material>(*m_materials.front());
        m_owned.front() = true;
    }
    return m_materials.front().get();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_owned.assign(m_materials.size(), true);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial leaves at least one slot and clears its flag, so front() exists and the
    // flag must be set after the call.
    m_owned.front() = true;
}

bool MeshRenderer::OwnsMaterial(std::size_t index) const {
    return index < m_owned.size() && m_owned[index];
}

}  // namespace eng
