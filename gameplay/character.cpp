/*
 * Holds the runner's shared movement, skin, death and respawn steps, and owns the state machine
 * that switches between them. MoveVertical gathers air time and height lost, Fall turns those into
 * a falling pose or a death, PlatformStart hides the model and enters the respawn state, and
 * RespawnPose puts the runner back and clears the tallies through Init. The blend target set along
 * the way reaches the animator gradually, once per OnUpdate.
 */
#include "gameplay/character.h"

#include "engine/anim/animator.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "framework/fsm_component.h"
#include "gameplay/character_collider.h"
#include "shell/game_entry.h"
#include "shell/game_resources.h"
#include "shell/sfx_extend.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kDieSound = 100;
constexpr float kGroundedVerticalSpeed = -10;  // units/s: keeps a grounded runner pressed to the floor

}  // namespace

Character::Character() = default;
Character::~Character() = default;

void Character::OnInit(const fw::UserData& userData) {
    Vostrel::Entity::OnInit(userData);
    characterController = GetComponent<eng::CharacterController>();
    characterCollider = GetComponent<CharacterCollider>();

    fw::FsmComponent* machines = Vostrel::GameEntry::Fsm();
    if (machines == nullptr) {
        eng::Log::Error("Character '{}': no state-machine service, the runner has no machine", Name());
    } else {
        std::vector<std::unique_ptr<fw::FsmState<Character>>> states;
        states.push_back(std::make_unique<NoneState>());
        states.push_back(std::make_unique<DefState>());
        states.push_back(std::make_unique<LadderState>(_ladderLeaveCallback));
        states.push_back(std::make_unique<JumpState>(_jumpLeaveCallback));
        states.push_back(std::make_unique<PlatformStartState>(_platformStartLeaveCallback));
        // The machine is registered under the object's name and DestroyMachine looks it up by that
        // name, so the object must not be renamed in between.
        fsm = machines->CreateFsm<Character>(GetSceneObject()->Name(), this, std::move(states));
        if (fsm != nullptr) fsm->Start<DefState>();
    }
    // Runs with or without a machine, and after the start, so these resets win over anything the
    // first state wrote to the same fields.
    Init();
}

void Character::OnShow(const fw::UserData& userData) {
    Vostrel::Entity::OnShow(userData);
}

void Character::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Vostrel::Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    StepBlend();
}

void Character::StepBlend() {
    // _blendTime is a rate, not a duration: at 5 and a frame of 0.02 s the value moves by 0.1, so
    // going from 0 to 1 takes ten frames.
    _blendValue = eng::MoveTowards(_blendValue, blendTarget, _blendTime * eng::Time::DeltaTime());
    if (eng::Animator* anim = animator.Get()) anim->SetFloat("Blend", _blendValue);
}

void Character::Init() {
    _blendValue = 0;
    _fallCurTime = 0;
    _curDuration = 0;
    // Holds a height, the y of the last step. Seeding it with the present y keeps the next
    // airborne step from counting a drop from an earlier place.
    _lastDuration = GetTransform()->Position().y;
    moveDir = eng::Vector3{0, 0, 0};
    _gravityDir = eng::Vector3{0, 0, 0};
    blendTarget = 0;
    isPlatformMove = false;
    isLadder = false;
    ladderEnd1 = false;
    ladderEnd2 = false;
    isJump = false;
    isPlatformStart = false;
    if (eng::Transform* model = character.Get()) {
        model->SetLocalPosition(eng::Vector3{0, 0, 0});
        // Undoes the hiding done by PlatformStart.
        model->GetSceneObject()->SetActive(true);
    }
}

void Character::Recycle() {
    SetEnabled(false);
    StopAllRoutines();
    DestroyMachine();
}

void Character::OnDestroy() {
    DestroyMachine();
}

void Character::DestroyMachine() {
    // Recycle and OnDestroy may both come here for one runner; the second call ends at once. The
    // pointer is cleared before the machine is destroyed, so a call back into this method during
    // that also ends here.
    if (fsm == nullptr) return;
    fsm = nullptr;
    // The framework's shutdown may have destroyed every machine already.
    fw::FsmComponent* machines = Vostrel::GameEntry::Fsm();
    if (machines != nullptr && machines->HasFsm<Character>(GetSceneObject()->Name())) {
        machines->DestroyFsm<Character>(GetSceneObject()->Name());
    }
}

void Character::Jump() {
    // A dead runner leaves its respawn wait only by the wait's own end.
    if (isJump || isLadder || isPlatformStart) return;
    blendTarget = 0;
    // The launch speed that just reaches jumpHeight, which needs a negative gravity: with gravity
    // -20 and height 2.5 it is sqrt(100) = 10 units/s.
    _gravityDir.y = std::sqrt(-2 * gravity * jumpHeight);
    ChangeState<JumpState>();
}

void Character::Fall() {
    if (isLadder) return;
    if (_fallCurTime >= _fallMaxTime) {
        SetAnimBool("Jump", true);
        SetAnimBool("Def", false);
        // MoveVertical sets the target to 0 on every airborne step, so this value lasts only when
        // Fall runs after it in the frame.
        blendTarget = 1;
    }
    // The pose depends on time in the air, but death depends on height lost: with _dieDuration at
    // 15, dropping from y 20 to y 5 is enough.
    if (_curDuration >= _dieDuration) PlatformStart(true);
}

void Character::PlatformStart(bool showEff) {
    CharacterCollider* relay = characterCollider.Get();
    // With no respawn platform known there is no death at all, and a runner already waiting to
    // respawn cannot die again until Init clears the flag.
    if (relay == nullptr || !relay->platformStartObj || isPlatformStart) return;
    if (showEff) {
        if (eng::ParticleSystem* effect = dieEff.Get()) effect->Play();
        SfxExtend::NewPlaySound(Vostrel::GameEntry::Sound(), kDieSound, "Sfx");
    }
    isPlatformStart = true;
    if (eng::Transform* model = character.Get()) model->GetSceneObject()->SetActive(false);
    eng::Trace::Write("death", {{"runner", GetSceneObject()->Name()}});
    ChangeState<PlatformStartState>();
}

void Character::SetSkin(int skinNum) {
    const auto& skins = GameResources::Instance().skins;
    if (skins.empty()) {
        eng::Log::Error("Character '{}': SetSkin({}) with no skins loaded", Name(), skinNum);
        return;
    }
    if (skinNum < 0 || skinNum >= static_cast<int>(skins.size()) || !skins[skinNum]) {
        eng::Log::Error("Character '{}': skin {} is not among the {} loaded skins, wearing skin 0", Name(), skinNum,
                        skins.size());
        skinNum = 0;
    }
    eng::Transform* model = character.Get();
    if (model == nullptr) {
        eng::Log::Error("Character '{}': no model root to wear skin {} on", Name(), skinNum);
        return;
    }
    // Two removals, because an animator may belong to a model that was not made here, for which
    // m_skinModel is empty.
    if (eng::SceneObject* old = m_skinModel.Get()) eng::Destroy(old);
    if (eng::Animator* old = animator.Get()) eng::Destroy(old->GetSceneObject());
    // Emptied before the new skin is made, so if that fails the runner has no animator and the
    // animation calls do nothing.
    animator.Reset();
    std::string error;
    eng::SceneObject* skin = eng::Instantiate(*skins[skinNum], model->GetSceneObject(), &error);
    if (skin == nullptr) {
        eng::Log::Error("Character '{}': skin {} did not instantiate: {}", Name(), skinNum, error);
        return;
    }
    m_skinModel = skin;
    animator = skin->GetComponentInChildren<eng::Animator>(true);
}

bool Character::IsGrounded() const {
    const eng::CharacterController* controller = characterController.Get();
    if (controller == nullptr) return false;
    // The middle of the capsule's bottom end: with the position at y 0, a centre at 1 and a height
    // of 2, the probe sits at y 0.
    const eng::Vector3 center =
        GetTransform()->Position() + controller->Center() + eng::Vector3{0, -controller->Height() * 0.5f, 0};
    // Leaves out the runner's own layer, or its own collider would always count as ground. Other
    // objects on that layer are not ground for this probe either.
    const int mask = ~(1 << GetSceneObject()->Layer());
    // Slightly narrower than the capsule, so a wall that merely touches its side is not taken for
    // floor.
    if (!eng::Physics::OverlapSphere(center, controller->Radius() - 0.05f, mask).empty()) return true;
    return controller->IsGrounded();
}

// The callback is taken by value so that the coroutine keeps its own copy through the wait; a
// reference could dangle by then.
eng::Routine Character::DelayCallback(std::function<void()> callback, float time) {
    co_await eng::WaitForSeconds{time};
    if (callback) eng::GuardedCall("A runner's delayed callback", callback);
}

void Character::StepMoveTime(bool hasWish) {
    if (hasWish) {
        blendTarget = 1;
        // The lower bound makes the first step jump from 0 to 1; the value then grows with time
        // and stays at 2 after about a second of steady input.
        moveTime = std::clamp(moveTime + eng::Time::DeltaTime(), 1.0f, 2.0f);
    } else {
        blendTarget = 0;
        moveTime = 0;
    }
}

void Character::MoveVertical(eng::Vector3 horizontalVelocity) {
    const float dt = eng::Time::DeltaTime();
    eng::Transform* body = GetTransform();
    isGround = IsGrounded();
    // At the start of a jump the probe still touches the floor. Without the test for upward speed
    // the grounded branch would overwrite the launch speed and end the jump.
    if (_gravityDir.y > 0 || !isGround) {
        _fallCurTime += dt;
        _gravityDir.y += gravity * dt;
        blendTarget = 0;
        const float height = body->Position().y;
        // Only descent is added and a rise takes nothing off, so going up 3 and down 3 counts as
        // 3.
        if (height < _lastDuration) _curDuration += _lastDuration - height;
    } else {
        // Also drops the speed gathered in a fall, so stepping off an edge starts from this speed
        // and not from an older one.
        _gravityDir.y = kGroundedVerticalSpeed;
        _fallCurTime = 0;
        _curDuration = 0;
        if (IsInState<JumpState>()) ChangeState<DefState>();
    }
    // Read before Move, so the drop made by this step is counted in the next one.
    _lastDuration = body->Position().y;
    if (eng::CharacterController* controller = characterController.Get()) {
        controller->Move(dt * (horizontalVelocity + _gravityDir));
    }
}

void Character::StandOn(eng::SceneObject& platform) {
    eng::Transform* place = platform.GetTransform();
    const float yaw = place->EulerAngles().y;
    float halfHeight = 0;
    if (const eng::Collider* collider = platform.GetComponent<eng::Collider>()) {
        halfHeight = collider->Bounds().size.y * 0.5f;
    } else {
        eng::Log::Error("Character '{}': respawn platform '{}' has no collider", Name(), platform.Name());
    }
    eng::Transform* body = GetTransform();
    // Takes the platform's origin as the middle of its collider: an origin at y 2 with bounds 1
    // high puts the runner at y 2.5. Without a collider it lands on the origin itself.
    body->SetPosition(place->Position() + eng::Vector3{0, halfHeight, 0});
    // The body stays unrotated; the platform's yaw goes to the model and to SetRota.
    body->SetRotation(eng::kIdentityRotation);
    if (eng::Transform* model = character.Get()) model->SetRotation(eng::EulerToQuaternion({0, yaw, 0}));
    SetRota(eng::Vector3{0, yaw, 0});
}

void Character::RespawnPose() {
    CharacterCollider* relay = characterCollider.Get();
    // Must come before Init, which records the present height as the start of the fall tally.
    // Without a platform the runner stays where it is but is still reset.
    if (eng::SceneObject* platform = relay ? relay->platformStartObj.Get() : nullptr) StandOn(*platform);
    Init();
    eng::Trace::Write("respawn", {{"runner", GetSceneObject()->Name()}});
}

void Character::SetAnimBool(std::string_view name, bool value) {
    if (eng::Animator* anim = animator.Get()) anim->SetBool(name, value);
}

void Character::SetAnimTrigger(std::string_view name) {
    if (eng::Animator* anim = animator.Get()) anim->SetTrigger(name);
}
