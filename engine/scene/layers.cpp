/*
 * Maps layer numbers to names through one process-wide table, which starts with the built-in names
 * and is changed through SetName. An empty string marks an unnamed layer.
 */
#include "engine/scene/layers.h"

#include <array>

namespace eng {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

bool IsBuiltIn(int layer) {
    return layer <= 2 || layer == 4 || layer == 5;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 3 in
    // the initial table.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || IsBuiltIn(layer) || name.empty()) return false;
    int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted.
    if (existing >= 0 && existing != layer) return false;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33; layer 31 sets the sign
        // bit, so a mask can be negative.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace eng
