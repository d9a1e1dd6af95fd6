#pragma once
// eng::Transform: the local pose of a scene object (position, rotation, scale relative to its parent) and the
// world pose derived from the parents. Hierarchy itself lives on the scene object; the transform forwards to it.
//
// Knowing what moved. Every change to a transform's local pose (a setter that changes a value, or a new parent)
// stamps it with the next number of one engine-wide counter that only grows: LocalVersion(). The world pose
// depends on the whole path to the root, so WorldVersion() is the latest stamp on that path: it grows when this
// transform or any ancestor changes or is re-parented, and stays put while nothing on the path does. A reader
// that keeps the WorldVersion() it last saw (collision sync, a renderer's per-object data) asks
// HasChangedSince(v) to skip what did not move. Versions are conservative: a pose set back to what it was still
// counts as a change; a setter given exactly the value it already has does not.
//
// The world pose is cached: WorldMatrix(), Position(), Rotation() and LossyScale() read one cache, recomputed
// (with the stale part of the path above it) only when the world version moved since it was filled. Main
// thread only; the const readers fill the cache.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>

namespace eng {

class Transform : public Component {
public:
    using Version = std::uint64_t;

    Transform();

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return m_localRotation; }
    // Normalises `q`; the rotation it already holds is no change.
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return QuaternionToEuler(m_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { AssignLocalRotation(EulerToQuaternion(degrees)); }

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

    // Local to world: the parents' matrices times translate * rotate * scale of the local pose. Cached; a copy,
    // so it never dangles.
    glm::mat4 WorldMatrix() const;
    // Its inverse, cached the same way.
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return eng::Rotate(Rotation(), local); }
    Vector3 InverseTransformDirection(Vector3 world) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = {0, 1, 0});

    // Versions (see above). A new transform starts with a fresh stamp, so a reader sees it as moved once.
    Version LocalVersion() const { return m_localVersion; }
    // The latest stamp from here to the root; a walk up the parents, no matrix work.
    Version WorldVersion() const;
    // Whether the world pose may have changed since WorldVersion() returned `version`.
    bool HasChangedSince(Version version) const { return WorldVersion() != version; }

    // Hierarchy shortcuts.
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool SetParent(Transform* parent, bool worldPositionStays = true);

private:
    friend class SceneObject;

    // The world pose as of `version` (the WorldVersion() it was computed at; 0: never).
    struct WorldCache {
        Version version = 0;
        glm::mat4 matrix{1.0f};
        Quaternion rotation = kIdentityRotation;
        Vector3 lossyScale{1, 1, 1};
    };

    void AssignLocalRotation(Quaternion q);
    // Writes one local value; a different one is a change.
    template <class T>
    void Assign(T& field, const T& value);
    // Stamps a change of the local pose or of the parent.
    void MarkChanged();
    // Brings the cache (and the caches above it) up to date.
    const WorldCache& World() const;

    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
    Version m_localVersion = 0;
    mutable WorldCache m_world;
    mutable Version m_inverseVersion = 0;
    mutable glm::mat4 m_inverse{1.0f};
};

}  // namespace eng
