/*
 * Runs a runner's behaviour state by state: the current state hands moveDir to the runner's Move
 * or Ladder slot each frame. The jump and the climb set their flag on entering and clear it on
 * leaving, so isJump and isLadder follow the machine. The dead state has no update; it waits on a
 * routine whose callback returns to DefState, and leaving it places the runner again.
 */
#include "gameplay/character_states.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character.h"
#include "gameplay/character_collider.h"
#include "shell/game_mgr.h"

#include <algorithm>

namespace {

// Calling an empty std::function throws std::bad_function_call, hence the test.
void RunCallback(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

// With no OnEnter here, the animation flags are written on each frame of a run, so a state entered
// before the run starts picks up "Def" once isGame turns true.
void DefState::OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) {
    if (!GameMgr::isGame) return;
    Character* owner = fsm.Owner();
    owner->SetAnimBool("Def", true);
    owner->SetAnimBool("Jump", false);
    owner->Move(owner->moveDir);
    owner->Fall();
}

void DefState::OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) {
    if (GameMgr::isGame) fsm.Owner()->SetAnimBool("Def", false);
}

float JumpState::JumpSpeed(float frameTime, float moveTime) {
    // The zero test avoids a division by zero at rest. With a frame of 0.02 s and moveTime 1, t is
    // 0.2 and the speed 4 + 0.04 * 2.6 = 4.104; at moveTime 2, t is 0.1 and the speed 4.028.
    const float t = moveTime == 0 ? 1.0f : std::clamp(frameTime * 10 / moveTime, 0.0f, 1.0f);
    return 4 + t * t * (3 - 2 * t);
}

void JumpState::OnEnter(fw::IFsm<Character>& fsm) {
    Character* owner = fsm.Owner();
    owner->isJump = true;
    owner->SetAnimBool("Jump", true);
}

void JumpState::OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) {
    Character* owner = fsm.Owner();
    owner->moveSpeed = JumpSpeed(eng::Time::DeltaTime(), owner->moveTime);
    owner->Move(owner->moveDir);
    owner->Fall();
}

void JumpState::OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) {
    Character* owner = fsm.Owner();
    owner->isJump = false;
    owner->moveSpeed = 5;
    owner->SetAnimBool("Jump", false);
    // Comes last, so the callback finds the jump flag cleared and the speed restored.
    RunCallback(_leaveCallback);
}

void LadderState::OnEnter(fw::IFsm<Character>& fsm) {
    Character* owner = fsm.Owner();
    owner->blendTarget = 0;
    owner->isLadder = true;
    owner->ladderEnd1 = false;
    owner->ladderEnd2 = false;
    owner->SetAnimBool("Ladder", true);
    owner->SetAnimBool("Jump", false);
    owner->_blendValue = 0;
    eng::Transform* ladder = owner->ladderHitObj.Get();
    // With the ladder gone the climb still begins, from where the body stands.
    if (ladder == nullptr) return;
    if (eng::Transform* model = owner->character.Get()) model->SetRotation(ladder->Rotation());
    // The body steps in front of the ladder's face and a little up, so the climb starts clear of the floor.
    eng::Transform* body = owner->GetTransform();
    // Dividing by 1.5 sets the body two thirds of a unit back: a ladder at z 10 with forward +z
    // puts it at z 9.33. The height comes from the body, not the ladder.
    const eng::Vector3 ladderPos = ladder->Position();
    const eng::Vector3 forward = ladder->Forward();
    body->SetPosition(
        eng::Vector3{ladderPos.x - forward.x / 1.5f, body->Position().y + 0.7f, ladderPos.z - forward.z / 1.5f});
}

void LadderState::OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) {
    Character* owner = fsm.Owner();
    owner->SetAnimBool("Jump", false);
    owner->Ladder(owner->moveDir);
    if (CharacterCollider* relay = owner->characterCollider.Get()) relay->HeadRay();
}

void LadderState::OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) {
    Character* owner = fsm.Owner();
    owner->isLadder = false;
    owner->ladderEnd1 = false;
    owner->ladderEnd2 = false;
    owner->SetAnimBool("Ladder", false);
    RunCallback(_leaveCallback);
}

void PlatformStartState::OnEnter(fw::IFsm<Character>& fsm) {
    Character* owner = fsm.Owner();
    fw::IFsm<Character>* machine = &fsm;
    // The routine runs on the runner, so Recycle (which destroys the machine) stops it first; the check keeps a
    // machine made again since then out of reach.
    owner->StartRoutine(owner->DelayCallback(
        [this, owner, machine] {
            // The pointer comparison goes first, so `machine` is dereferenced only while it is the
            // runner's present one.
            if (owner->fsm == machine && machine->CurrentState() == this) ChangeState<DefState>(*machine);
        },
        kRespawnDelay));
}

void PlatformStartState::OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) {
    // A machine destroyed while its runner is dead (the run stops, the level unloads) respawns nothing.
    if (isShutdown) return;
    // The pose precedes the callback, which therefore sees the runner already placed.
    fsm.Owner()->RespawnPose();
    RunCallback(_leaveCallback);
}
