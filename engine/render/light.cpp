/*
 * Lights join the EnabledComponents list when enabled and leave it when disabled; ActiveLights
 * returns what that list holds.
 */
#include "engine/render/light.h"

#include "engine/render/enabled_components.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace eng {

void Light::SetIntensity(float intensity) {
    m_intensity = std::max(intensity, 0.0f);
}

Vector3 Light::Direction() const {
    const Transform* transform = GetTransform();
    // Without a transform the direction falls back to world +z.
    return transform ? Normalized(transform->Forward()) : Vector3{0.0f, 0.0f, 1.0f};
}

std::vector<Light*> Light::ActiveLights() {
    return EnabledComponents<Light>::Live();
}

void Light::OnEnable() {
    EnabledComponents<Light>::Add(this);
}

void Light::OnDisable() {
    EnabledComponents<Light>::Remove(this);
}

}  // namespace eng
