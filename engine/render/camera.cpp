/*
 * Turns an object's transform and the lens settings into matrices, and picks cameras by depth from
 * the shared list that OnEnable and OnDisable maintain.
 */
#include "engine/render/camera.h"

#include "engine/render/enabled_components.h"
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {
namespace {

constexpr float kMinNear = 1e-4f;
constexpr float kMinGap = 1e-3f;

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    m_nearClipPlane = std::max(distance, kMinNear);
    // With far at 1000, a near distance of 2000 pushes far to about 2000.001.
    m_farClipPlane = std::max(m_farClipPlane, m_nearClipPlane + kMinGap);
}

void Camera::SetFarClipPlane(float distance) {
    // The lower bound leaves room for the smallest near plane, so pulling near down on the next
    // line keeps it positive.
    m_farClipPlane = std::max(distance, kMinNear + kMinGap);
    m_nearClipPlane = std::min(m_nearClipPlane, m_farClipPlane - kMinGap);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* transform = GetTransform();
    if (!transform) return glm::mat4(1.0f);
    const Vector3 eye = transform->Position();
    return glm::lookAtLH(eye, eye + transform->Forward(), transform->Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // An aspect of zero or less, as from a frame without a size, counts as square, since the
    // projection divides by it.
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), aspect > 0.0f ? aspect : 1.0f, m_nearClipPlane,
                                 m_farClipPlane);
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras = EnabledComponents<Camera>::Live();
    // Stability keeps equal depths in enabling order, so Main returns the one enabled last among
    // them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->m_depth < b->m_depth;
    });
    return cameras;
}

Camera* Camera::Main() {
    const std::vector<Camera*> cameras = AllCameras();
    return cameras.empty() ? nullptr : cameras.back();
}

void Camera::OnEnable() {
    EnabledComponents<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledComponents<Camera>::Remove(this);
}

}  // namespace eng
