#include "gameplay/character.h"

#include "gameplay/character_collider.h"

// Minimal bodies until the physics and animation components are in.
Character::Character() = default;
Character::~Character() = default;
void Character::OnInit(const fw::UserData& userData) { Vostrel::Entity::OnInit(userData); }
void Character::OnShow(const fw::UserData& userData) { Vostrel::Entity::OnShow(userData); }
void Character::OnUpdate(float elapseSeconds, float realElapseSeconds) {}
void Character::StepBlend() {}
void Character::Init() {}
void Character::Recycle() {}
void Character::OnDestroy() {}
void Character::DestroyMachine() {}
void Character::Jump() {}
void Character::Fall() {}
void Character::PlatformStart(bool showEff) {}
void Character::SetSkin(int skinNum) {}
bool Character::IsGrounded() const { return false; }
eng::Routine Character::DelayCallback(std::function<void()> callback, float time) { co_return; }
void Character::StepMoveTime(bool hasWish) {}
void Character::MoveVertical(eng::Vector3 horizontalVelocity) {}
void Character::StandOn(eng::SceneObject& platform) {}
void Character::RespawnPose() {}
void Character::SetAnimBool(std::string_view name, bool value) {}
void Character::SetAnimTrigger(std::string_view name) {}
