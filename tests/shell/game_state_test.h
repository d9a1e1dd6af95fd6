#pragma once
// The base of every shell and screens test fixture: the game's, the framework's and the engine's process-wide
// state reset around each test.
#include "shell/game_state.h"
#include "tests/support/fresh_state.h"

namespace Vostrel::test {

using GameStateTest = test_support::FreshState<&ResetGameState>;

}  // namespace Vostrel::test
