/*
 * Puts process-wide statics back one by one through their owners' own calls and keeps no state
 * itself. With asserts enabled, it stops if a Runtime is still provided in Subsystems. The Runtime
 * constructor resets Time and Input again, with its own time settings.
 */
#include "engine/runtime/engine_state.h"

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"

#include <cassert>

namespace eng {

void ResetEngineState() {
    assert(!Subsystems::Find<Runtime>() && "the engine's state is reset between runs, not during one");
    Application::Reset();
    Time::Reset({});
    Input::Reset();
    Random::InitState(Random::kDefaultSeed);
    Trace::Reset();
    Settings::Current().Clear();
    Http::Reset();
    PreferenceStore::CloseShared();
    Physics::ResetLayerCollisions();
}

}  // namespace eng
