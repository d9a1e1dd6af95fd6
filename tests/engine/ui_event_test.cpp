/*
 * Checks UIEvent, a list of listeners with ids, typed arguments and its own rules for changes made
 * during a call. The tests register lambdas that record what ran, invoke the event and compare the
 * record. They cover order and removal, changes made from inside a listener, copying and moving,
 * and listeners that throw.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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
    // An empty function gets the id 0 and no place in the list; the count of 1 at the end, with
    // just the second listener left, confirms it.
    EXPECT_EQ(event.AddListener(nullptr), 0);
    event.Invoke(7);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(8);
    EXPECT_THAT(calls, ElementsAre("a7", "b7", "b8"));
    EXPECT_EQ(event.ListenerCount(), 1);
}

// The one rule for every listener list: a listener removed during an invoke is skipped for the rest of it, one
// added waits for the next invoke.
TEST(UIEventTest, ARemovedListenerIsSkippedAndAnAddedOneWaitsForTheNextInvoke) {
    struct Case {
        const char* name;
        // Runs inside the first listener; `second` is the id of the listener after it, needed by
        // the case that removes by id.
        std::function<void(UIEvent<>& event, int second, std::vector<std::string>& calls)> change;
        std::vector<std::string> firstInvoke;
        std::vector<std::string> secondInvoke;
    };
    const std::vector<Case> cases = {
        {"remove the next listener by id",
         [](UIEvent<>& event, int second, std::vector<std::string>&) { event.RemoveListener(second); },
         {"first"},
         {"first"}},
        {"remove every listener",
         [](UIEvent<>& event, int, std::vector<std::string>&) { event.RemoveAllListeners(); },
         {"first"},
         {}},
        {"replace the event with an empty one",
         [](UIEvent<>& event, int, std::vector<std::string>&) { event = UIEvent<>(); },
         {"first"},
         {}},
        {"replace the event with one that has a listener",
         [](UIEvent<>& event, int, std::vector<std::string>& calls) {
             UIEvent<> replacement;
             replacement.AddListener([&calls] { calls.push_back("replacement"); });
             // Has to be a move, as a copied event starts without listeners and the replacement's
             // would be lost.
             event = std::move(replacement);
         },
         {"first"},
         {"replacement"}},
        {"add a listener",
         [](UIEvent<>& event, int, std::vector<std::string>& calls) {
             event.AddListener([&calls] { calls.push_back("added"); });
         },
         {"first", "second"},
         {"first", "second", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIEvent<> event;
        std::vector<std::string> calls;
        // Captured by reference: the id exists only once the second listener is added, after the
        // lambda that passes it on.
        int second = 0;
        bool changed = false;
        event.AddListener([&] {
            calls.push_back("first");
            // Makes the change once, so the second invoke shows the state it left behind. "first"
            // is recorded before this point, even when the change then drops the very listener
            // that is running.
            if (changed) return;
            changed = true;
            c.change(event, second, calls);
        });
        second = event.AddListener([&] { calls.push_back("second"); });
        event.Invoke();
        EXPECT_EQ(calls, c.firstInvoke);
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.secondInvoke);
    }
}

TEST(UIEventTest, ACopyStartsEmptyAndAMoveKeepsTheIds) {
    UIEvent<> original;
    std::vector<std::string> calls;
    const int id = original.AddListener([&] { calls.push_back("moved"); });
    const UIEvent<> copy(original);
    EXPECT_EQ(copy.ListenerCount(), 0);

    UIEvent<> target;
    target.AddListener([&] { calls.push_back("dropped"); });
    // Drops the target's own listener and brings over the original's under its old id, so the id
    // handed out by `original` removes it from `target`.
    target = std::move(original);
    target.Invoke();
    EXPECT_THAT(calls, ElementsAre("moved"));
    EXPECT_TRUE(target.RemoveListener(id));
    target.Invoke();
    EXPECT_THAT(calls, ElementsAre("moved"));
}

TEST(UIEventTest, AThrowingListenerIsLoggedWithItsSourceAndTheOthersRun) {
    LogCapture log;
    UIEvent<bool> event;
    bool reached = false;
    event.AddListener([](bool) { throw std::runtime_error("boom"); });
    event.AddListener([&](bool) { reached = true; });
    // The text names the event in the log entry, between "A listener of" and "threw"; the
    // exception's message ends it.
    event.InvokeFrom("the value of 'Settings/Panel/Switch'", true);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(log.Contains("A listener of the value of 'Settings/Panel/Switch' threw: boom", LogLevel::Error));
}

}  // namespace
}  // namespace eng::test
