/*
 * Computes world poses from local ones and decides when a cached pose is stale. Setters that
 * change a local value take a fresh stamp from one shared counter. World() combines those stamps
 * and the local poses from the root down, and position, rotation, scale and matrix readers take
 * their results from its cache. World-space setters work backwards: they convert the wanted value
 * into the parent's space and store it as a local one. Hierarchy calls pass to the owning scene
 * object and have neutral answers when there is none.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace eng {
namespace {

// The last stamp handed out; 0 is never one, so an empty cache never reads as current.
Transform::Version s_lastVersion = 0;

// Null both for a root object and for a transform not yet attached to a scene object, so either
// one treats its local pose as its world pose.
Transform* ParentTransform(const Transform& t) {
    SceneObject* o = t.GetSceneObject();
    return o && o->Parent() ? o->Parent()->GetTransform() : nullptr;
}

}  // namespace

Transform::Transform() : m_localVersion(++s_lastVersion) {}

void Transform::MarkChanged() {
    m_localVersion = ++s_lastVersion;
}

template <class T>
void Transform::Assign(T& field, const T& value) {
    // The comparison is exact, with no tolerance: any difference, however small, takes a new stamp
    // and makes the world poses below stale.
    if (field == value) return;
    field = value;
    MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    Assign(m_localPosition, p);
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalising a unit quaternion again may move its last bits: compare before.
    if (q == m_localRotation) return;
    AssignLocalRotation(glm::normalize(q));
}

// Stores `q` as given, so callers pass a rotation that is already unit length.
void Transform::AssignLocalRotation(Quaternion q) {
    Assign(m_localRotation, q);
}

void Transform::SetLocalScale(Vector3 s) {
    Assign(m_localScale, s);
}

Transform::Version Transform::WorldVersion() const {
    Version version = m_localVersion;
    for (const Transform* t = ParentTransform(*this); t; t = ParentTransform(*t)) {
        // The same maximum that World() builds level by level, so this number can be compared with
        // a cache's version. With stamps 4 (root), 9 (parent) and 6 (this), both give 9.
        version = std::max(version, t->m_localVersion);
    }
    return version;
}

const Transform::WorldCache& Transform::World() const {
    // Each level checks its own cache against the versions above it, so only the stale part of the path is
    // recomputed, once.
    const Transform* parent = ParentTransform(*this);
    const WorldCache* above = parent ? &parent->World() : nullptr;
    const Version version = above ? std::max(m_localVersion, above->version) : m_localVersion;
    // Equality is enough because stamps are never reused: any change on the path brings a number
    // above all earlier ones. If the cache holds 9 and the root is then stamped 12, the version
    // becomes 12 and this level is rebuilt.
    if (m_world.version == version) return m_world;
    // Read right to left: a point is scaled, then rotated, then moved. Another order would let the
    // scale stretch the position.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                            glm::scale(glm::mat4(1.0f), m_localScale);
    m_world.matrix = above ? above->matrix * local : local;
    m_world.rotation = above ? above->rotation * m_localRotation : m_localRotation;
    m_world.lossyScale = above ? above->lossyScale * m_localScale : m_localScale;
    m_world.version = version;
    return m_world;
}

Vector3 Transform::Position() const {
    return Vector3(World().matrix[3]);
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = ParentTransform(*this);
    // The parent's inverse takes the world point into the space where the local position is kept;
    // a root stores it directly.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    return World().rotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = ParentTransform(*this);
    // World rotation is parent * local, so local is inverse(parent) * world. The product is
    // normalised because AssignLocalRotation does not do it and rounding would otherwise build up.
    AssignLocalRotation(glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world));
}

Vector3 Transform::LossyScale() const {
    return World().lossyScale;
}

glm::mat4 Transform::WorldMatrix() const {
    return World().matrix;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    const WorldCache& world = World();
    // The inverse has its own version, so it is computed on demand and a transform that moves
    // without being asked for it pays nothing. It starts at 0, which no stamp equals, so the first
    // call computes.
    if (m_inverseVersion != world.version) {
        m_inverse = glm::inverse(world.matrix);
        m_inverseVersion = world.version;
    }
    return m_inverse;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(World().matrix * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    // Uses the rotation alone: a direction keeps its length whatever the scale, and position plays
    // no part.
    return eng::Rotate(glm::inverse(Rotation()), world);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: on an object scaled by 2, {0, 0, 1} still moves it
    // one world unit along its forward axis.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = EulerToQuaternion(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world's axes; on the right, as below, about the
        // object's own.
        SetRotation(q * Rotation());
    } else {
        SetLocalRotation(m_localRotation * q);
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
    // direction and the rotation stays.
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
