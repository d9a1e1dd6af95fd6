/*
 * Registers the collider components and the character controller by name, tying property names to
 * getter and setter pairs. The three plain colliders go through a shared helper that adds their
 * common properties first, then each chains its own.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_fields.h"

namespace eng {
namespace {

// T must derive from Collider, whose accessors are used here. The builder is returned so the
// caller can go on adding properties to the same registration.
template <class T>
ComponentTypeBuilder<T> RegisterCollider(const char* name) {
    auto builder = ComponentRegistry::Register<T>(name);
    builder.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::Center, &Collider::SetCenter);
    return builder;
}

}  // namespace

void RegisterPhysicsComponents() {
    RegisterCollider<BoxCollider>("BoxCollider").Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    RegisterCollider<SphereCollider>("SphereCollider")
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    RegisterCollider<CapsuleCollider>("CapsuleCollider")
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    // Registered without the helper, so it has `center` but no `isTrigger` property; a property
    // added to the helper does not reach it.
    ComponentRegistry::Register<CharacterController>("CharacterController")
        .Property("center", &Collider::Center, &Collider::SetCenter)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
        .Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
        .Property("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth);
}

}  // namespace eng
