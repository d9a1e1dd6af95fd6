/*
 * Checks the life of a Signal listener: the order of calls, the ways a listener goes away, and
 * what happens when it throws. A listener lasts as long as the Connection that Connect returns,
 * or, once that is released, as long as its owner. Most tests collect calls in a vector and
 * compare the whole sequence after some Emit calls. Two tests use threads to cover Disconnect
 * during a running call and listeners changing during emission. The GuardedCall tests cover how an
 * exception is caught and put into words.
 */
#include "engine/core/signal.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Adds nothing to Object; a listener can be tied to its lifetime.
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
    // Emit(1) reaches both and adds 1 and 10. The inner block then ends b, Emit(2) adds 2, and
    // Emit(3) finds no listener.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    EXPECT_TRUE(signal.Empty());
}

TEST(SignalTest, ReleasedListenerStaysUntilItsOwnerDies) {
    eng::Signal<> signal;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    // Without Release the returned temporary would die at the end of this statement and take the
    // listener with it.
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
    // Declared ahead of first because its listener captures both by reference and changes them
    // while it runs.
    eng::Connection second;
    eng::Connection late;
    eng::Connection first = signal.Connect([&] {
        calls.push_back('a');
        second.Disconnect();
        late = signal.Connect([&] { calls.push_back('c'); });
    });
    second = signal.Connect([&] { calls.push_back('b'); });
    signal.Emit();
    // 'b' was still to come when it was removed, so it is skipped. 'c' joined during this Emit and
    // is not called by it.
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    late.Disconnect();
    first.Disconnect();
    // Nothing is connected any more, so the list must not grow.
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
}

TEST(SignalTest, ThrowingListenerIsLoggedWithTheSignalNameAndTheRestRun) {
    eng::LogCapture log;
    eng::Signal<> signal("The scene-changed listener");
    int calls = 0;
    // Connected first, so the second listener runs only if the exception does not end the
    // dispatch.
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
    // Disconnecting again after the signal has gone must do nothing.
    c.Disconnect();
}

TEST(SignalTest, AListenerMayDisconnectItselfAndTheOthersStillRun) {
    eng::Signal<> signal;
    std::vector<char> calls;
    // Needs to exist before the lambda that captures it. Disconnect is called here from inside the
    // very call it would otherwise wait for, so it has to return without waiting.
    eng::Connection self;
    self = signal.Connect([&] {
        calls.push_back('a');
        self.Disconnect();
    });
    eng::Connection other = signal.Connect([&] { calls.push_back('b'); });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'b'}));
}

TEST(SignalTest, TakenListenersKeepTheirOrderAndTheirConnections) {
    eng::Signal<int> from;
    eng::Signal<int> to;
    std::vector<int> calls;
    eng::Connection kept = to.Connect([&](int v) { calls.push_back(v); });
    eng::Connection moved = from.Connect([&](int v) { calls.push_back(v * 10); });
    // The listeners join behind those already there: Emit(2) on the target gives 2, then 20. The
    // old connection still controls its listener in the new signal, so after moved.Disconnect()
    // Emit(3) adds just 3.
    to.TakeListeners(from);
    from.Emit(1);
    to.Emit(2);
    moved.Disconnect();
    to.Emit(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 3}));
    EXPECT_TRUE(from.Empty());
}

TEST(SignalTest, EmitFromNamesTheListenersAndDescribesThemOnlyWhenOneThrows) {
    eng::LogCapture log;
    eng::Signal<bool> signal;
    int described = 0;
    // A callable instead of a finished string, so the text is built only on a throw; the counter
    // shows whether that happened.
    const auto context = [&] {
        ++described;
        return std::string("The value of 'Options/Music'");
    };
    eng::Connection c = signal.Connect([](bool fail) {
        if (fail) throw std::runtime_error("no mixer");
    });
    signal.EmitFrom(context, false);
    EXPECT_EQ(described, 0);
    signal.EmitFrom(context, true);
    EXPECT_EQ(described, 1);
    EXPECT_TRUE(log.Contains("The value of 'Options/Music' threw: no mixer", eng::LogLevel::Error));
}

// Once Disconnect returns on one thread, the listener is not running on another: what it captured may go.
TEST(SignalTest, DisconnectWaitsForACallUnderWayOnAnotherThread) {
    eng::Signal<> signal;
    std::atomic<bool> entered{false};
    std::atomic<bool> proceed{false};
    std::atomic<bool> finished{false};
    eng::Connection c = signal.Connect([&] {
        entered = true;
        while (!proceed) std::this_thread::yield();
        // Widens the gap between being released and finishing. A Disconnect that did not wait
        // would likely return inside it and read false below.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    std::thread emitter([&] { signal.Emit(); });
    while (!entered) std::this_thread::yield();
    std::atomic<bool> finishedWhenDisconnected{false};
    // Needs a thread of its own: Disconnect blocks until the listener ends, and the listener waits
    // for proceed, which the main thread sets.
    std::thread disconnecter([&] {
        c.Disconnect();
        finishedWhenDisconnected = finished.load();
    });
    // Gives the other thread time to enter Disconnect while the listener is held. The expected
    // result does not hang on this timing, as a later Disconnect also finds the listener finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    proceed = true;
    disconnecter.join();
    emitter.join();
    EXPECT_TRUE(finishedWhenDisconnected);
}

TEST(SignalTest, ThreadsEmitWhileListenersComeAndGo) {
    eng::Signal<int> signal;
    std::atomic<int> total{0};
    eng::Connection steady = signal.Connect([&](int v) { total += v; });
    std::atomic<bool> stop{false};
    std::vector<std::thread> emitters;
    for (int t = 0; t < 3; ++t) {
        emitters.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) signal.Emit(1);
        });
    }
    std::thread churn([&] {
        while (!stop) {
            // Connects and, at the end of each round, disconnects again.
            eng::Connection passing = signal.Connect([&](int) {});
        }
    });
    for (std::thread& e : emitters) e.join();
    // Set after the emitters are done, so listeners keep coming and going while they emit.
    stop = true;
    churn.join();
    // Three threads emit 1 two thousand times each, and steady must miss none: 6000.
    EXPECT_EQ(total.load(), 3 * 2000);
    EXPECT_EQ(signal.Count(), 1u);
}

TEST(GuardedCallTest, ReportsWhetherTheCallThrew) {
    eng::LogCapture log;
    EXPECT_TRUE(eng::GuardedCall("ok", [] {}));
    // An int is no std::exception and has no message to show, hence the general wording.
    EXPECT_FALSE(eng::GuardedCall("A timer", [] { throw 7; }));
    EXPECT_TRUE(log.Contains("A timer threw an unknown exception", eng::LogLevel::Error));
}

TEST(GuardedCallTest, FailureOfHandsWhatWasThrownBackAsText) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::optional<std::string> failure;
    };
    const std::vector<Case> cases = {
        {"returns", [] {}, std::nullopt},
        {"standard exception", [] { throw std::runtime_error("bad row"); }, "threw: bad row"},
        {"anything else", [] { throw 42; }, "threw an unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::FailureOf(c.call), c.failure);
    }
    int sum = 0;
    // Further arguments are handed on to the callable: 2 and 3 give 5.
    EXPECT_FALSE(eng::FailureOf([&](int a, int b) { sum = a + b; }, 2, 3).has_value());
    EXPECT_EQ(sum, 5);
}

TEST(GuardedCallTest, AContextThatFailsToDescribeItselfStillReportsTheThrow) {
    eng::LogCapture log;
    // Fails while the message is being built. The original exception must still be logged, under a
    // general name instead of the context's.
    const auto broken = []() -> std::string { throw std::bad_alloc(); };
    EXPECT_FALSE(eng::GuardedCall(broken, [] { throw std::runtime_error("lost frame"); }));
    EXPECT_TRUE(log.Contains("A guarded call threw: lost frame", eng::LogLevel::Error));
}

}  // namespace
