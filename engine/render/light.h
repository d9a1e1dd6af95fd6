#pragma once
// eng::Light: a directional light, shining along its object's forward (+z) from infinitely far, with `color`
// times `intensity`. The scene pass shades lit surfaces with simple diffuse lighting: every enabled light of an
// active object adds colour * intensity * max(0, N . -direction), over a fixed ambient term
// (SceneLighting::ambient in engine/render/renderer.h) that keeps faces turned away from every light visible. Up to
// SceneLighting::kMaxLights lights count, in the order they were enabled; further ones are ignored. With no light
// at all, lit surfaces show the ambient term only.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace eng {

class Light : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Multiplies the colour, >= 0 (default 1).
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity);
    // The unit direction the light travels in, in world space (its object's forward).
    Vector3 Direction() const;

    // The enabled lights of active objects, in the order they were enabled (all of them; the scene pass uses the
    // first SceneLighting::kMaxLights).
    static std::vector<Light*> ActiveLights();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderComponents();

    Color m_color{1.0f, 0.96f, 0.88f, 1.0f};  // default a warm white
    float m_intensity = 1.0f;                 // >= 0 (default 1)
};

}  // namespace eng
