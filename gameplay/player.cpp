#include "gameplay/player.h"

// Minimal bodies until the physics, animation, input and SDK pieces are in.
void Player::Awake() { instance = this; }
void Player::Start() {}
void Player::OnInit(const fw::UserData& userData) {}
void Player::OnShow(const fw::UserData& userData) {}
void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) {}
void Player::Update() {}
void Player::GameLaunch() { SetEnabled(true); }
void Player::Recycle() {}
void Player::PlayRunEff() {}
void Player::StopRunEff() {}
void Player::Move(eng::Vector3 dir) {}
void Player::Jump() {}
void Player::Fall() {}
void Player::Ladder(eng::Vector3 dir) {}
void Player::SetRota(eng::Vector3 rota) {}
void Player::ColliderHit(const eng::ControllerColliderHit& hit) {}
void Player::ReachCheckpoint(eng::SceneObject& platform, int index) {}
void Player::TriggerHit(eng::Collider& collider) {}
void Player::PlatformStartLeaveCallback() {}
