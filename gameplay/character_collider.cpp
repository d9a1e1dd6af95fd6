#include "gameplay/character_collider.h"

// Minimal bodies until the physics components are in.
void CharacterCollider::Start() {}
Character* CharacterCollider::Runner() { return nullptr; }
void CharacterCollider::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {}
void CharacterCollider::OnTriggerEnter(eng::Collider& other) {}
bool CharacterCollider::HeadHit(eng::RaycastHit* hit) const { return false; }
void CharacterCollider::HeadRay() {}
