/*
 * Resets the engine first, then empties the framework's lists, then clears the reference pool.
 */
#include "framework/framework_state.h"

#include "engine/runtime/engine_state.h"
#include "framework/core/reference_pool.h"
#include "framework/framework_component.h"

namespace fw {

void ResetFrameworkState() {
    eng::ResetEngineState();
    Framework::Reset();
    ReferencePool::ClearAll();
}

}  // namespace fw
