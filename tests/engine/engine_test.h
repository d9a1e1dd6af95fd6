#pragma once
// The base of every engine test fixture: the engine's process-wide state reset around each test.
#include "engine/runtime/engine_state.h"
#include "tests/support/fresh_state.h"

namespace eng::test {

using EngineTest = test_support::FreshState<&ResetEngineState>;

}  // namespace eng::test
