#include "engine/core/signal.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Owner : eng::Object {};

TEST(SignalTest, ListenersRunInConnectOrderUntilTheirConnectionGoes) {
    eng::Signal<int> signal;
    std::vector<int> calls;
    eng::Connection a = signal.Connect([&](int v) { calls.push_back(v); });
    {
        eng::Connection b = signal.Connect([&](int v) { calls.push_back(v * 10); });
        signal.Emit(1);
    }
    signal.Emit(2);
    a.Disconnect();
    signal.Emit(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, ReleasedListenerStaysUntilItsOwnerDies) {
    eng::Signal<> signal;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    signal.Connect(*owner, [&] { ++calls; }).Release();
    signal.Emit();
    owner.reset();
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.Count(), 0u);
}

TEST(SignalTest, ListenerRemovedDuringDispatchIsSkippedAndOneAddedWaits) {
    eng::Signal<> signal;
    std::vector<char> calls;
    eng::Connection second;
    eng::Connection late;
    eng::Connection first = signal.Connect([&] {
        calls.push_back('a');
        second.Disconnect();
        late = signal.Connect([&] { calls.push_back('c'); });
    });
    second = signal.Connect([&] { calls.push_back('b'); });
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    late.Disconnect();
    first.Disconnect();
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
}

TEST(SignalTest, ThrowingListenerIsLoggedWithTheSignalNameAndTheRestRun) {
    eng::LogCapture log;
    eng::Signal<> signal("The scene-changed listener");
    int calls = 0;
    eng::Connection a = signal.Connect([] { throw std::runtime_error("boom"); });
    eng::Connection b = signal.Connect([&] { ++calls; });
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("The scene-changed listener", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Error));
}

TEST(SignalTest, ConnectionOutlivingItsSignalIsHarmless) {
    eng::Connection c;
    {
        eng::Signal<> signal;
        c = signal.Connect([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

TEST(GuardedCallTest, ReportsWhetherTheCallThrew) {
    eng::LogCapture log;
    EXPECT_TRUE(eng::GuardedCall("ok", [] {}));
    EXPECT_FALSE(eng::GuardedCall("A timer", [] { throw 7; }));
    EXPECT_TRUE(log.Contains("A timer", eng::LogLevel::Error));
}

}  // namespace
