#pragma once
// eng::Transform: the local pose of a scene object (position, rotation, scale relative to its parent) and the
// world pose derived from the parents. Hierarchy itself lives on the scene object; the transform forwards to it.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

namespace eng {

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) { m_localPosition = p; }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q) { m_localRotation = glm::normalize(q); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) { m_localScale = s; }
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(m_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { m_localRotation = EulerToQuaternion(degrees); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return QuaternionToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(EulerToQuaternion(degrees)); }
    // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return eng::Forward(Rotation()); }
    Vector3 Right() const { return eng::Right(Rotation()); }
    Vector3 Up() const { return eng::Up(Rotation()); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return eng::Rotate(Rotation(), local); }
    Vector3 InverseTransformDirection(Vector3 world) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = {0, 1, 0});

    // Hierarchy shortcuts.
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool SetParent(Transform* parent, bool worldPositionStays = true);

private:
    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace eng
