#pragma once
// eng::Collider: the base of every solid or trigger the collision world knows, and eng::BoxCollider,
// eng::SphereCollider, eng::CapsuleCollider on it.
//
// A collider takes part in the collision world (engine/physics/collision_world.h) while it is enabled and its
// object is active in the hierarchy: it joins the running world when it is enabled and leaves it when it is
// disabled or destroyed, so a disabled collider or one on an inactive object is absent from every query and
// every move. It follows its transform without being told: the world compares the transform's world version
// before every query and move and rebuilds only what moved. A collider enabled while no world runs stays out of
// the collision world.
//
// Triggers never block a move; queries skip them unless asked. Center is in the object's local space (scaled
// and turned with it). Bounds is the world box of the solid from our own shape data, whether or not the
// collider takes part in the world.
#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"

namespace eng {

class CollisionWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);

    eng::Bounds Bounds() const { return WorldShape().WorldBounds(); }
    // The solid as it stands now (see collider_shape.h).
    virtual ColliderShape WorldShape() const = 0;

    // Whether the collider is in the running collision world now.
    bool InWorld() const { return m_world != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call it when a dimension changes, so the world rebuilds the body.
    void ShapeChanged();
    // The world pose the subclasses build their shapes on: centre moved by Center in local space.
    ColliderShape PlacedShape(ColliderShape::Kind kind) const;

private:
    friend class CollisionWorld;

    void Leave();

    bool m_isTrigger = false;
    Vector3 m_center{0, 0, 0};
    CollisionWorld* m_world = nullptr;  // set and cleared by the world
    int m_slot = -1;                    // the world's index of this collider's body
};

class BoxCollider : public Collider {
public:
    // Local size before scale; negative components count as their magnitude.
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);
    ColliderShape WorldShape() const override;

private:
    Vector3 m_size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    // Negative radii count as 0.
    void SetRadius(float radius);
    ColliderShape WorldShape() const override;

private:
    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // The whole length, caps included; a height below twice the radius makes a sphere.
    float Height() const { return m_height; }
    void SetHeight(float height);
    // The long axis in local space: 0 x, 1 y, 2 z (other values are refused and keep the axis).
    int Direction() const { return m_direction; }
    void SetDirection(int direction);
    ColliderShape WorldShape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace eng
