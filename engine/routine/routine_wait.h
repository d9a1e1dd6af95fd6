#pragma once
// RoutineWait: what a started routine is parked on. One belongs to each routine the scheduler starts and is shared
// by every routine it awaits, at any depth, so whichever of them suspends parks the whole chain: the started
// routine stays suspended until the deepest one is resumed and finishes. The awaiters of a routine write it
// while they suspend; only the scheduler that owns it reads and clears it, and it lives as long as the chain.
#include "engine/routine/completion.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace eng::detail {

enum class WaitKind { None, Time, NextFrame, EndOfFrame, Until, Completion };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::coroutine_handle<> leaf;  // the suspended routine to resume; its parents wait on it
    float seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<const CompletionStateBase> completion;
};

}  // namespace eng::detail
