/*
 * Scrolls a lava texture by adding each frame's share of a width to an offset and writing it to
 * one material slot, which the load check has required beforehand.
 */
#include "gameplay/magma.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr std::size_t kScrolledSlot = 1;

}  // namespace

void Magma::Start() {
    _renderer = GetComponent<eng::MeshRenderer>();
    _offset = {0, 0};
}

void Magma::Update() {
    // Scaled by frame time, so the speed does not depend on the frame rate: a frame of 0.05 s adds
    // 0.001 of a width.
    _offset.x += eng::Time::DeltaTime() / kSecondsPerWidth;
    if (!_renderer) return;
    const auto& materials = _renderer->Materials();
    // Slot 1 exists only from two materials up, and the slot itself may be empty.
    if (materials.size() > kScrolledSlot && materials[kScrolledSlot]) {
        materials[kScrolledSlot]->SetTextureOffset("_MainTex", _offset);
    }
}

bool Magma::CheckLoad(const Magma& magma, std::string& error) {
    const eng::MeshRenderer* renderer = magma.GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        error = "lava needs a MeshRenderer on its own object";
    } else if (renderer->SharedMaterials().size() <= kScrolledSlot || !renderer->SharedMaterials()[kScrolledSlot]) {
        error = "lava scrolls its renderer's second material, and the renderer has none";
    } else {
        return true;
    }
    return false;
}
