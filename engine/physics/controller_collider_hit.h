#pragma once
// eng::ControllerColliderHit: what a character controller tells the components on its object about a collider
// its move touched (Component::OnControllerColliderHit). Good during the call only: the pointers are raw.
#include "engine/core/math.h"

namespace eng {

class CharacterController;
class Collider;
class SceneObject;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};          // the contact in the world
    Vector3 normal{0, 0, 0};         // unit, from the collider toward the controller
    Vector3 moveDirection{0, 0, 0};  // unit direction of the part of the move that met the collider
    float moveLength = 0.0f;         // how far that part went before it met the collider

    // The hit collider's object and transform (null when there is no collider).
    SceneObject* GameObject() const;
    Transform* GetTransform() const;
};

}  // namespace eng
