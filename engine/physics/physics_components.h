#pragma once
// Registers the physics component types and their fields in the component registry (called by
// RegisterEngineComponents):
//
//   BoxCollider          isTrigger, center [x, y, z], size [x, y, z]
//   SphereCollider       isTrigger, center, radius
//   CapsuleCollider      isTrigger, center, radius, height, direction (0 x, 1 y, 2 z)
//   CharacterController  center, height, radius, stepOffset, slopeLimit (degrees), skinWidth
//
// Every type also takes the components' common "enabled".
namespace eng {

void RegisterPhysicsComponents();

}  // namespace eng
