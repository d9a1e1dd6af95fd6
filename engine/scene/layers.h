#pragma once
// The 32 named object layers. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"
// are built in; a game names the others once at start-up, before loading scenes that use them.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Refused (false) for a built-in layer, an out-of-range index or a name already taken by another layer.
    static bool SetName(int layer, std::string name);
    static int Mask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
