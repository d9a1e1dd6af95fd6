#pragma once
// Player: the user's runner. Steered by the input relative to the camera's yaw; reaches checkpoints (forward
// only), saves the map's progress, collects coins, climbs ladders, sets off fading and breaking platforms and
// skin stands, dies and respawns, and finishes the level at the last checkpoint.
//
// Scene contract: the component starts disabled (the level controller's run start enables it; its start-up then
// places it on the current checkpoint); the object also carries a CharacterController, CharacterCollider,
// PlayerView, PlayerInput and CharacterPlatformMove; `character` is the model root.
//
// `instance` is set when the object wakes and again in OnInit; the level controller's GameStop clears it.
#include "gameplay/character.h"

class PlayerView;

class Player : public Character {
public:
    static inline eng::Ref<Player> instance;

    // Deaths since the checkpoint above which every respawn offers the checkpoint skip (from the third on).
    static constexpr int kSkipOfferDeaths = 2;
    // Checkpoint indices that unlock map 2 and map 3.
    static constexpr int kUnlockMap2Index = 10;
    static constexpr int kUnlockMap3Index = 15;
    // Coins a coin trigger and the last checkpoint give.
    static constexpr int kCoinValue = 5;

    // The camera whose yaw turns the input direction.
    eng::Ref<eng::Transform> playerCamera;
    // The view on the same object, found in OnInit.
    eng::Ref<PlayerView> playerView;
    eng::Ref<eng::ParticleSystem> runEff;
    eng::Ref<eng::ParticleSystem> jumpEff;
    eng::Ref<eng::ParticleSystem> coinEff;
    eng::Ref<eng::ParticleSystem> checkpointEff;

    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void Recycle() override;
    void Move(eng::Vector3 dir) override;
    void Jump() override;
    void Ladder(eng::Vector3 dir) override;
    void SetRota(eng::Vector3 rota) override;
    void Fall() override;
    void ColliderHit(const eng::ControllerColliderHit& hit) override;
    void TriggerHit(eng::Collider& collider) override;

    // Enables the component (its first enabling runs the start-up).
    void GameLaunch();
    // After every respawn: counts the death, reports it, and offers the checkpoint skip from the third on.
    void PlatformStartLeaveCallback();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The checkpoint walk for the platform at index i of the level controller's list.
    void ReachCheckpoint(eng::SceneObject& platform, int index);
    void PlayRunEff();
    void StopRunEff();
};
