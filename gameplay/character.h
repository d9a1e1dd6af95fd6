#pragma once
// Character: the base of the runners in a level (the user's Player, the AI runners). A runner is a component on
// a level-scene object that also carries a capsule eng::CharacterController and the collision relay
// CharacterCollider. It is an entity logic but not spawned by the entity service: each subclass calls its own
// OnInit when the engine starts it and OnUpdate(0, 0) every frame.
//
// Each runner owns one machine of the framework's state-machine service, named after the runner's object (so
// every runner object in a level needs a name of its own), with the states of character_states.h; the service
// ticks it once per frame. The machine runs the movement through the virtual slots below; the base gives the
// vertical movement law (MoveVertical) that every Move override applies after its horizontal part.
//
// Lifetime: the machine exists from OnInit to Recycle (or the component's destruction). Waiting routines run
// on the runner itself, so Recycle and the object's destruction stop them.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/fsm.h"
#include "shell/entity.h"

#include <functional>
#include <string_view>

namespace eng {
class Animator;
class CharacterController;
class Collider;
class ParticleSystem;
class Transform;
struct ControllerColliderHit;
}  // namespace eng

class CharacterCollider;

class Character : public Vostrel::Entity {
public:
    Character();
    ~Character() override;

    // Animation blend: current value, change per second.
    float _blendValue = 0;
    float _blendTime = 5;
    // Seconds airborne in the current airborne phase; the fall animation starts at _fallMaxTime (s).
    float _fallCurTime = 0;
    float _fallMaxTime = 0.3f;
    // Height fallen in the current airborne phase, body height at the end of the last step, and the fallen
    // height that kills (units).
    float _curDuration = 0;
    float _lastDuration = 0;
    float _dieDuration = 30;
    // The runner's own velocity added to every movement step (units/s): y is the vertical speed.
    eng::Vector3 _gravityDir{0, 0, 0};
    // Handed to LadderState, JumpState and PlatformStartState when the machine is built; a subclass sets the ones
    // it wants before Character::OnInit runs.
    std::function<void()> _ladderLeaveCallback;
    std::function<void()> _jumpLeaveCallback;
    std::function<void()> _platformStartLeaveCallback;

    // The runner's machine; null before OnInit and after Recycle.
    fw::IFsm<Character>* fsm = nullptr;
    // Wanted movement direction (written by the input or the AI).
    eng::Vector3 moveDir{0, 0, 0};
    // Target of the blend: 0 idle, 1 running, climbing or falling.
    float blendTarget = 0;
    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<CharacterCollider> characterCollider;
    // Horizontal speed (units/s); every jump's end sets it to 5.
    float moveSpeed = 5;
    // Time spent moving (s): kept in [1, 2] while moving, 0 at rest.
    float moveTime = 0;
    // Vertical acceleration (units/s²) and jump apex height (units).
    float gravity = -30;
    float jumpHeight = 3;
    // The current skin model's animation controller; null before the first SetSkin.
    eng::Ref<eng::Animator> animator;
    // The model root: a child of the body under which the skin model is instantiated.
    eng::Ref<eng::Transform> character;
    // The ladder collider that started the climb.
    eng::Ref<eng::Transform> ladderHitObj;
    bool isLadder = false;
    bool isJump = false;
    bool isPlatformStart = false;
    // The head ray lost the ladder (top reached); the top-up step has run.
    bool ladderEnd1 = false;
    bool ladderEnd2 = false;
    bool isGround = false;
    bool isPlatformMove = false;
    eng::Ref<eng::ParticleSystem> dieEff;

    // Entity hooks.
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The runner's slots, in order.
    virtual void Init();
    virtual void Recycle();
    virtual void Move(eng::Vector3 dir) {}
    // Starts a jump; nothing while jumping, climbing or dead.
    virtual void Jump();
    virtual void Ladder(eng::Vector3 dir) {}
    virtual void SetRota(eng::Vector3 rota) {}
    virtual void Fall();
    virtual void ColliderHit(const eng::ControllerColliderHit& hit) {}
    virtual void TriggerHit(eng::Collider& collider) {}
    virtual void PlatformStart(bool showEff);
    virtual void SetSkin(int skinNum);

    // A sphere just under the capsule touching anything outside the runner's own layer, else the controller's
    // own grounded flag.
    bool IsGrounded() const;
    void SetBlendValue(float value) { _blendValue = value; }
    // Waits `time` seconds of game time, then calls `callback` once. Start it on the runner (StartRoutine) so
    // that Recycle stops it.
    eng::Routine DelayCallback(std::function<void()> callback, float time);

    // Switches the machine to S through its DefState, at once; nothing without a machine.
    template <class S>
    void ChangeState();
    // The machine's current state is S.
    template <class S>
    bool IsInState() const;

    // The respawn pose on the relay's respawn platform, run when PlatformStartState is left: the body on top of
    // the platform's collider, facing its yaw, then Init(). Without a platform, Init() alone.
    void RespawnPose();

    // Animation parameters of the current skin; nothing without one.
    void SetAnimBool(std::string_view name, bool value);
    void SetAnimTrigger(std::string_view name);

protected:
    void OnDestroy() override;

    // The movement contract's steps for a horizontal velocity (units/s): the move-time and blend step for the
    // horizontal wish (`hasWish`), then the vertical step and the controller's move by frame time x
    // (horizontal + _gravityDir).
    void StepMoveTime(bool hasWish);
    void MoveVertical(eng::Vector3 horizontalVelocity);
    // Places the body on top of `platform` facing its yaw: step 1 to 4 of the respawn pose.
    void StandOn(eng::SceneObject& platform);
    // Destroys the machine by the object's name (its shutdown runs no respawn).
    void DestroyMachine();

private:
    void StepBlend();

    // The worn skin model's root, destroyed when another skin is put on.
    eng::Ref<eng::SceneObject> m_skinModel;
};

#include "gameplay/character_states.h"

template <class S>
void Character::ChangeState() {
    if (fsm == nullptr) return;
    if (auto* def = fsm->GetState<DefState>()) def->ChangeState<S>(*fsm);
}

template <class S>
bool Character::IsInState() const {
    return fsm != nullptr && fsm->CurrentState() != nullptr && fsm->CurrentState() == fsm->GetState<S>();
}
