#pragma once
// Magma: a lava surface whose texture scrolls one full width every 50 s. The scroll goes to the texture offset
// of "_MainTex" of the renderer's second material, in the renderer's own copy of it; the first material stays
// as it is. A scene whose lava renderer has fewer than two materials is refused at load.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>

namespace eng {
class MeshRenderer;
}

class Magma : public eng::Component {
public:
    static constexpr float kSecondsPerWidth = 50.0f;

    // The load check: a renderer on the same object with a second material.
    static bool CheckLoad(const Magma& magma, std::string& error);

    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Vector2 _offset{0, 0};

protected:
    void Start() override;
    void Update() override;
};
