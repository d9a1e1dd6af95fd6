#pragma once
// The five states of a runner's machine, in the order the machine is built with: NoneState (registered, never
// entered), DefState (on the ground: walking or falling), JumpState, LadderState (climbing) and
// PlatformStartState (dead, respawning on the checkpoint platform after 1 s).
//
// The leave steps run whatever the framework's shutdown flag says, with one exception: a machine destroyed while
// its runner is dead does not respawn it (no respawn pose, no leave callback), since the runner is going away.
// The leave callbacks may be empty.
#include "gameplay/fsm_extend.h"

#include <functional>

class Character;

class NoneState : public FsmExtend<Character> {};

// Moves the runner every frame while a run is in progress.
class DefState : public FsmExtend<Character> {
protected:
    void OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) override;
};

class JumpState : public FsmExtend<Character> {
public:
    explicit JumpState(std::function<void()> leaveCallback) : _leaveCallback(std::move(leaveCallback)) {}

    // The horizontal speed during a jump: SmoothStep(4, 5, t) with t = clamp(frameTime * 10 / moveTime, 0, 1),
    // and t = 1 at moveTime 0. Computed afresh every frame, never accumulated.
    static float JumpSpeed(float frameTime, float moveTime);

protected:
    void OnEnter(fw::IFsm<Character>& fsm) override;
    void OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) override;

private:
    std::function<void()> _leaveCallback;
};

class LadderState : public FsmExtend<Character> {
public:
    explicit LadderState(std::function<void()> leaveCallback) : _leaveCallback(std::move(leaveCallback)) {}

protected:
    void OnEnter(fw::IFsm<Character>& fsm) override;
    void OnUpdate(fw::IFsm<Character>& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) override;

private:
    std::function<void()> _leaveCallback;
};

class PlatformStartState : public FsmExtend<Character> {
public:
    static constexpr float kRespawnDelay = 1.0f;  // seconds dead before the respawn

    explicit PlatformStartState(std::function<void()> leaveCallback) : _leaveCallback(std::move(leaveCallback)) {}

protected:
    void OnEnter(fw::IFsm<Character>& fsm) override;
    void OnLeave(fw::IFsm<Character>& fsm, bool isShutdown) override;

private:
    std::function<void()> _leaveCallback;
};
