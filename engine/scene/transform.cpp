#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

Transform* ParentTransform(const Transform& t) {
    SceneObject* o = t.GetSceneObject();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

}  // namespace

Vector3 Transform::Position() const {
    Transform* parent = ParentTransform(*this);
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = ParentTransform(*this);
    m_localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Transform* parent = ParentTransform(*this);
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = ParentTransform(*this);
    m_localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = ParentTransform(*this);
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    Transform* parent = ParentTransform(*this);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return eng::Rotate(glm::inverse(Rotation()), world);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = EulerToQuaternion(eulerDegrees);
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        SetLocalRotation(m_localRotation * q);
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::Parent() const {
    return ParentTransform(*this);
}

int Transform::ChildCount() const {
    return GetSceneObject() ? GetSceneObject()->ChildCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    SceneObject* child = GetSceneObject() ? GetSceneObject()->GetChild(index) : nullptr;
    return child ? child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject() ? GetSceneObject()->Find(path) : nullptr;
    return found ? found->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return GetSceneObject() ? GetSceneObject()->GetSiblingIndex() : -1;
}

void Transform::SetSiblingIndex(int index) {
    if (GetSceneObject()) GetSceneObject()->SetSiblingIndex(index);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!GetSceneObject()) return false;
    return GetSceneObject()->SetParent(parent ? parent->GetSceneObject() : nullptr, worldPositionStays);
}

}  // namespace eng
