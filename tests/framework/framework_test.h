#pragma once
// The base of every framework test fixture: the framework's and the engine's process-wide state reset around
// each test.
#include "framework/framework_state.h"
#include "tests/support/fresh_state.h"

namespace fw::test {

using FrameworkTest = test_support::FreshState<&ResetFrameworkState>;

}  // namespace fw::test
