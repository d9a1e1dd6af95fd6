/*
 * Exercises fw::EventManager with two event types, through direct dispatch and through the queue.
 * FireNow runs the handlers during the call, while Fire keeps the arguments until Update; either
 * way the manager takes over the pooled arguments and returns them to ReferencePool, which the
 * fixture checks after each test. Listeners and lambdas record what they hear, so order is
 * compared as well as content. Further tests change subscriptions during dispatch, throw from
 * handlers, shut the manager down and fire from several threads.
 */
#include "framework/core/event_manager.h"

#include "engine/core/log.h"
#include "framework/core/reference_pool.h"
#include "framework/core/user_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using fw::EventHandler;
using fw::EventManager;
using fw::GameEventArgs;
using fw::ReferencePool;
using fw::UserData;

class CoinArgs : public GameEventArgs {
public:
    static int EventId() { return fw::EventIdOf<CoinArgs>(); }
    int Id() const override { return EventId(); }
    // The pool hands the same object out again, so a payload field that is not reset here would
    // leak into the next event.
    void Clear() override { amount = 0; }

    // The result has to go to Fire or FireNow, or back through ReferencePool::Release. Otherwise
    // it stays counted as in use and TearDown fails.
    static CoinArgs* Make(int amount) {
        CoinArgs* args = ReferencePool::Acquire<CoinArgs>();
        args->amount = amount;
        return args;
    }

    int amount = 0;
};

// A second type without payload, used where a test needs another id or an event nobody subscribed
// to.
class DeathArgs : public GameEventArgs {
public:
    int Id() const override { return fw::EventIdOf<DeathArgs>(); }
    void Clear() override {}
};

// Records what it hears as "name:amount".
struct Listener {
    std::string name;
    // Not owned. It stays null in listeners that serve just as an address to compare; one that is
    // subscribed needs it set, because OnCoin writes through it.
    std::vector<std::string>* heard = nullptr;

    void OnCoin(const UserData& sender, const GameEventArgs& e) {
        // The cast is unchecked and relies on this handler being subscribed under the CoinArgs id
        // alone.
        heard->push_back(name + ":" + std::to_string(static_cast<const CoinArgs&>(e).amount));
    }
    // Each call builds a new delegate, but all of them compare equal for one listener, so
    // Unsubscribe can be given a fresh one. The delegate refers to this address, so the listener
    // must not move while it is subscribed.
    EventHandler Handler() { return EventHandler::Bind<&Listener::OnCoin>(this); }
};

class EventManagerTest : public testing::Test {
protected:
    // The pool is shared by the whole process, so it is emptied to make the counts in a test start
    // from zero.
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override {
        // Runs before the count so that arguments still queued are back in the pool. The test's
        // local listeners are already gone by now, which works because Shutdown releases queued
        // arguments without dispatching them.
        manager.Shutdown();
        EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 0) << "fired args must all go back to the pool";
        ReferencePool::ClearAll();
    }

    Listener MakeListener(std::string name) { return Listener{std::move(name), &heard}; }

    EventManager manager;
    std::vector<std::string> heard;
};

TEST(EventIdTest, IdsAreStablePerTypeAndDistinctAcrossTypes) {
    eng::LogCapture log;
    const int coin = fw::EventIdOf<CoinArgs>();
    EXPECT_EQ(fw::EventIdOf<CoinArgs>(), coin);
    EXPECT_NE(fw::EventIdOf<DeathArgs>(), coin);
    // The id comes from the type, so an instance that was not taken from the pool reports it too.
    EXPECT_EQ(DeathArgs().Id(), fw::EventIdOf<DeathArgs>());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
}

TEST(UserDataTest, IsUserDataMatchesOnlyTheSameObject) {
    Listener self;
    Listener other;
    const Listener* constSelf = &self;
    struct Case {
        const char* name;
        UserData data;
        bool expected;
    };
    // A match needs both the address and a pointer type of the object, const or not. The void* row
    // carries the right address and is still refused, because the stored type differs.
    const std::vector<Case> cases = {
        {"pointer to the object", UserData(&self), true},
        {"const pointer to the object", UserData(constSelf), true},
        {"pointer to another object", UserData(&other), false},
        {"same address, other type", UserData(static_cast<void*>(&self)), false},
        {"a value, not a pointer", UserData(42), false},
        {"empty", UserData(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::IsUserData(c.data, &self), c.expected);
    }
}

TEST_F(EventManagerTest, SubscriptionsAreFoundAndRemovedByIdentity) {
    Listener first = MakeListener("first");
    Listener second = MakeListener("second");
    const int id = CoinArgs::EventId();
    manager.Subscribe(id, first.Handler());
    manager.Subscribe(id, second.Handler());
    EXPECT_EQ(manager.Count(id), 2);
    // A freshly made delegate for the same (object, method) is the same handler.
    EXPECT_TRUE(manager.Check(id, EventHandler::Bind<&Listener::OnCoin>(&first)));
    // Subscriptions are kept per id, so a handler known under one id is absent under another.
    EXPECT_FALSE(manager.Check(fw::EventIdOf<DeathArgs>(), first.Handler()));

    manager.Unsubscribe(id, EventHandler::Bind<&Listener::OnCoin>(&first));
    EXPECT_EQ(manager.Count(id), 1);
    EXPECT_FALSE(manager.Check(id, first.Handler()));
    EXPECT_TRUE(manager.Check(id, second.Handler()));

    manager.FireNow(UserData(), CoinArgs::Make(3));
    EXPECT_EQ(heard, (std::vector<std::string>{"second:3"}));
}

TEST_F(EventManagerTest, BadSubscriptionsAreRefusedWithAnError) {
    Listener listener = MakeListener("l");
    const int id = CoinArgs::EventId();
    manager.Subscribe(id, listener.Handler());
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas in the table capture nothing and get the manager,
        // listener and id as parameters.
        void (*act)(EventManager&, Listener&, int id);
        const char* expected;
    };
    const Case cases[] = {
        {"same handler twice", [](EventManager& m, Listener& l, int i) { m.Subscribe(i, l.Handler()); },
         "already subscribed"},
        {"empty handler", [](EventManager& m, Listener&, int i) { m.Subscribe(i, EventHandler()); }, "empty handler"},
        {"unsubscribe an absent handler",
         [](EventManager& m, Listener& l, int i) { m.Unsubscribe(i, EventHandler::FromCallable([](auto&, auto&) {})); },
         "not subscribed"},
        {"unsubscribe from another id", [](EventManager& m, Listener& l, int i) { m.Unsubscribe(i + 1, l.Handler()); },
         "not subscribed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so a message from an earlier row cannot satisfy this one.
        eng::LogCapture log;
        c.act(manager, listener, id);
        EXPECT_TRUE(log.Contains(c.expected, eng::LogLevel::Error)) << log.Text();
        // The rows share one manager, so this also shows that no refused call added a handler or
        // removed the valid one.
        EXPECT_EQ(manager.Count(id), 1);
    }
    manager.FireNow(UserData(), CoinArgs::Make(1));
    // A single entry, so the refused second Subscribe did not make the listener hear the event
    // twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"l:1"}));
}

TEST_F(EventManagerTest, FireNowDispatchesAtOnceAndRecyclesTheArgs) {
    Listener listener = MakeListener("l");
    manager.Subscribe(CoinArgs::EventId(), listener.Handler());
    CoinArgs* args = CoinArgs::Make(5);
    manager.FireNow(UserData(), args);
    EXPECT_EQ(heard, (std::vector<std::string>{"l:5"}));
    EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 0);
    EXPECT_EQ(ReferencePool::UnusedCount<CoinArgs>(), 1);

    // The same object comes back, cleared.
    CoinArgs* reused = ReferencePool::Acquire<CoinArgs>();
    // After FireNow, args serves as an address to compare; the object belonged to the pool again
    // until this Acquire.
    EXPECT_EQ(reused, args);
    EXPECT_EQ(reused->amount, 0);
    // This object is not fired, so nobody else returns it to the pool.
    ReferencePool::Release(reused);
}

TEST_F(EventManagerTest, FireWaitsForUpdateAndKeepsFiringOrder) {
    Listener listener = MakeListener("l");
    manager.Subscribe(CoinArgs::EventId(), listener.Handler());
    manager.Fire(UserData(), CoinArgs::Make(1));
    manager.Fire(UserData(), CoinArgs::Make(2));
    manager.Fire(UserData(), CoinArgs::Make(3));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(manager.QueuedCount(), 3);
    // Queued arguments count as in use until Update has dispatched them.
    EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 3);

    manager.Update(0.016f, 0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"l:1", "l:2", "l:3"}));
    EXPECT_EQ(manager.QueuedCount(), 0);
    EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 0);
}

TEST_F(EventManagerTest, FireInsideAHandlerIsQueuedForTheNextUpdate) {
    int depth = 0;
    int maxDepth = 0;
    std::vector<int> amounts;
    manager.Subscribe(CoinArgs::EventId(), EventHandler::FromCallable([&](const UserData&, const GameEventArgs& e) {
        ++depth;
        // Would reach 2 if Fire called the handler again from within itself.
        maxDepth = std::max(maxDepth, depth);
        const int amount = static_cast<const CoinArgs&>(e).amount;
        amounts.push_back(amount);
        // Each event queues its successor up to 3. The first Update hears 1 and leaves 2 in the
        // queue, the second hears 2, and the third hears 3 and queues nothing.
        if (amount < 3) manager.Fire(UserData(), CoinArgs::Make(amount + 1));
        --depth;
    }));
    manager.Fire(UserData(), CoinArgs::Make(1));
    manager.Update(0, 0);
    EXPECT_EQ(amounts, (std::vector<int>{1}));
    EXPECT_EQ(manager.QueuedCount(), 1);
    manager.Update(0, 0);
    manager.Update(0, 0);
    EXPECT_EQ(amounts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(EventManagerTest, FireNowInsideAHandlerDispatchesAtOnce) {
    std::vector<int> amounts;
    manager.Subscribe(CoinArgs::EventId(), EventHandler::FromCallable([&](const UserData&, const GameEventArgs& e) {
        const int amount = static_cast<const CoinArgs&>(e).amount;
        amounts.push_back(amount);
        if (amount == 1) manager.FireNow(UserData(), CoinArgs::Make(2));
        // The negative entry marks the end of a handler run. The nested event finishes inside the
        // outer one, which gives 1, 2, -2, -1.
        amounts.push_back(-amount);
    }));
    manager.FireNow(UserData(), CoinArgs::Make(1));
    EXPECT_EQ(amounts, (std::vector<int>{1, 2, -2, -1}));
}

TEST_F(EventManagerTest, HandlersUnsubscribedDuringDispatchAreSkippedAndNewOnesWaitForTheNextEvent) {
    const int id = CoinArgs::EventId();
    Listener second = MakeListener("second");
    Listener third = MakeListener("third");
    Listener late = MakeListener("late");
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished delegate to unsubscribe itself.
    EventHandler first;
    first = EventHandler::FromCallable([&](const UserData&, const GameEventArgs&) {
        heard.push_back("first");
        manager.Unsubscribe(id, first);           // itself
        manager.Unsubscribe(id, second.Handler());  // a later one
        manager.Subscribe(id, late.Handler());
    });
    manager.Subscribe(id, first);
    manager.Subscribe(id, second.Handler());
    manager.Subscribe(id, third.Handler());

    manager.FireNow(UserData(), CoinArgs::Make(1));
    // second is skipped although it was subscribed when the event began, and late stays silent
    // although it was added before third ran.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third:1"}));

    heard.clear();
    manager.FireNow(UserData(), CoinArgs::Make(2));
    // first is gone, so late is not subscribed again. It was added last and therefore runs after
    // third.
    EXPECT_EQ(heard, (std::vector<std::string>{"third:2", "late:2"}));
}

TEST_F(EventManagerTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    const int id = CoinArgs::EventId();
    Listener last = MakeListener("last");
    manager.Subscribe(id, EventHandler::FromCallable(
                              [](const UserData&, const GameEventArgs&) { throw std::runtime_error("boom"); }));
    // Throws an int, which a catch for std::exception does not match. Its message can carry no
    // text from the exception, unlike the "boom" above.
    manager.Subscribe(id, EventHandler::FromCallable([](const UserData&, const GameEventArgs&) { throw 7; }));
    manager.Subscribe(id, last.Handler());

    eng::LogCapture log;
    manager.Fire(UserData(), CoinArgs::Make(4));
    manager.Update(0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"last:4"}));
    EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("threw an unknown exception", eng::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains("CoinArgs", eng::LogLevel::Error)) << log.Text();
    // One error for each throwing handler; the event itself still completes.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(EventManagerTest, DefaultHandlerHearsOnlyEventsWithoutSubscribers) {
    std::vector<int> defaulted;
    // Serves purely as a sender address.
    const Listener source;
    manager.SetDefaultHandler(EventHandler::FromCallable([&](const UserData& sender, const GameEventArgs& e) {
        EXPECT_TRUE(fw::IsUserData(sender, &source));
        defaulted.push_back(e.Id());
    }));
    Listener listener = MakeListener("l");
    manager.Subscribe(CoinArgs::EventId(), listener.Handler());

    manager.FireNow(UserData(&source), CoinArgs::Make(1));
    manager.FireNow(UserData(&source), ReferencePool::Acquire<DeathArgs>());
    EXPECT_EQ(heard, (std::vector<std::string>{"l:1"}));
    EXPECT_EQ(defaulted, (std::vector<int>{fw::EventIdOf<DeathArgs>()}));

    // Once the last subscriber leaves, the id has none.
    manager.Unsubscribe(CoinArgs::EventId(), listener.Handler());
    // The default handler is chosen by the subscribers present at dispatch, so the same id that
    // reached the listener earlier now falls through to it.
    manager.FireNow(UserData(&source), CoinArgs::Make(2));
    EXPECT_EQ(defaulted, (std::vector<int>{fw::EventIdOf<DeathArgs>(), CoinArgs::EventId()}));
    // TearDown counts CoinArgs alone, so the other type is checked here.
    EXPECT_EQ(ReferencePool::UsingCount<DeathArgs>(), 0);
}

TEST_F(EventManagerTest, SenderReachesHandlersUnchanged) {
    const Listener source;
    bool fromSource = false;
    auto handler = [&](const UserData& sender, const GameEventArgs&) { fromSource = fw::IsUserData(sender, &source); };
    manager.Subscribe(CoinArgs::EventId(), EventHandler::FromCallable(handler));
    // The queue holds the sender as a pointer until Update, so the source has to live that long.
    manager.Fire(UserData(&source), CoinArgs::Make(1));
    manager.Update(0, 0);
    EXPECT_TRUE(fromSource);
}

TEST_F(EventManagerTest, ShutdownDropsHandlersAndReleasesQueuedArgsUndispatched) {
    Listener listener = MakeListener("l");
    manager.Subscribe(CoinArgs::EventId(), listener.Handler());
    manager.Fire(UserData(), CoinArgs::Make(1));
    // TearDown calls Shutdown again on this manager, so a repeated call has to be harmless.
    manager.Shutdown();
    EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 0);
    EXPECT_EQ(manager.Count(CoinArgs::EventId()), 0);
    manager.Update(0, 0);
    EXPECT_TRUE(heard.empty());

    {
        // Has no Shutdown call, so its destructor must release the queued arguments. The pool
        // count covers all managers, which is why it can be read after this one is gone.
        EventManager scoped;
        scoped.Fire(UserData(), CoinArgs::Make(2));
    }
    EXPECT_EQ(ReferencePool::UsingCount<CoinArgs>(), 0);
}

TEST_F(EventManagerTest, FireIsSafeFromOtherThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Needs no lock: the workers only queue events, and the handler runs on this thread during
    // Update.
    long long total = 0;
    manager.Subscribe(CoinArgs::EventId(), EventHandler::FromCallable([&](const UserData&, const GameEventArgs& e) {
        total += static_cast<const CoinArgs&>(e).amount;
    }));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this] {
            // Make runs on the worker as well, so the pool's Acquire is used concurrently together
            // with the queue.
            for (int i = 1; i <= kEach; ++i) manager.Fire(UserData(), CoinArgs::Make(i));
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(manager.QueuedCount(), kThreads * kEach);
    manager.Update(0, 0);
    // Each thread adds 1 + 2 + ... + 500 = 125250, so four threads give 501000. A lost or doubled
    // event changes the sum.
    EXPECT_EQ(total, static_cast<long long>(kThreads) * kEach * (kEach + 1) / 2);
}

TEST_F(EventManagerTest, NullArgsAreRefused) {
    eng::LogCapture log;
    manager.Fire(UserData(), nullptr);
    manager.FireNow(UserData(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2) << log.Text();
    EXPECT_EQ(manager.QueuedCount(), 0);
}

}  // namespace
