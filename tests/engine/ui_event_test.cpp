#include "engine/ui/ui_event.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

TEST(UIEventTest, ListenersRunInOrderWithTheValueAndCanBeRemovedById) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    const int a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(event.AddListener(nullptr), 0);
    event.Invoke(7);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(8);
    EXPECT_THAT(calls, ElementsAre("a7", "b7", "b8"));
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(UIEventTest, ChangesDuringAnInvokeTakeEffectFromTheNextOne) {
    UIEvent<> event;
    std::vector<std::string> calls;
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(UIEventTest, AThrowingListenerIsLoggedWithItsSourceAndTheOthersRun) {
    LogCapture log;
    UIEvent<bool> event;
    bool reached = false;
    event.AddListener([](bool) { throw std::runtime_error("boom"); });
    event.AddListener([&](bool) { reached = true; });
    event.InvokeFrom("the value of 'Settings/Panel/Switch'", true);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(log.HasLine({"'Settings/Panel/Switch'", "boom"}, LogLevel::Error));
}

}  // namespace
}  // namespace eng::test
