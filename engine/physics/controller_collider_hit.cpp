/*
 * Reaches the hit collider's object and transform through the raw pointer, giving null without a
 * collider.
 */
#include "engine/physics/controller_collider_hit.h"

#include "engine/physics/collider.h"

namespace eng {

SceneObject* ControllerColliderHit::GameObject() const {
    return collider ? collider->GetSceneObject() : nullptr;
}

Transform* ControllerColliderHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

}  // namespace eng
