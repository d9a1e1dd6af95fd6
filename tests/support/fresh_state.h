#pragma once
// FreshState<Reset>: a fixture base that runs a layer's state reset before the test's fixture is built and again
// after it is torn down, so a test neither sees what an earlier test left in the program's statics nor leaves
// anything for a later one, in whatever order the tests run. Each layer names its own (EngineTest,
// FrameworkTest, GameStateTest); every fixture of that layer's tests derives from it, and a plain test that
// touches process-wide state is written against it.
#include <gtest/gtest.h>

namespace test_support {

template <void (*Reset)()>
class FreshState : public ::testing::Test {
protected:
    FreshState() { Reset(); }
    ~FreshState() override { Reset(); }
};

}  // namespace test_support
