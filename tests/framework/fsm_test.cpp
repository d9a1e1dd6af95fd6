/*
 * Drives an fw::Fsm through creation, start, updates, state changes and shutdown, and checks the
 * exact order in which it calls its states. Each state writes its letter and the callback name to
 * the log in the machine's owner, then runs an optional lambda, so a test scripts behaviour with
 * lambdas and compares the log afterwards. The fixture holds the owner, the machine and raw
 * pointers to the states. Tests that script OnInit build the state list by hand, since the shared
 * helper has already run every OnInit when it returns. Error messages are checked with an
 * eng::LogCapture created before the call that should log.
 */
#include "framework/core/fsm.h"

#include "engine/core/log.h"
#include "tests/framework/framework_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fw::Fsm;
using fw::FsmState;
using fw::IFsm;

struct Owner {
    std::vector<std::string> log;
};
using OwnerFsm = IFsm<Owner>;

// A state that writes its callbacks to the owner's log ("A.enter") and runs an optional action in each, so a test
// can make it change state, throw or shut the machine down at a chosen point.
template <char Name>
class Step : public FsmState<Owner> {
public:
    using Action = std::function<void(Step&, OwnerFsm&)>;

    Action onInit, onEnter, onUpdate, onLeave, onDestroy;
    std::vector<float> updateTimes;  // the state time seen by each OnUpdate

    // Forwards to the base class's ChangeState so that lambdas and test bodies, which are not
    // members of the state, can ask for a change.
    template <class S>
    void Go(OwnerFsm& fsm) {
        ChangeState<S>(fsm);
    }
    // Picks the target at run time, which lets a test name a type the machine does not hold.
    void Go(OwnerFsm& fsm, std::type_index type) { ChangeState(fsm, type); }

protected:
    void OnInit(OwnerFsm& fsm) override { Record(fsm, "init", onInit); }
    void OnEnter(OwnerFsm& fsm) override { Record(fsm, "enter", onEnter); }
    void OnUpdate(OwnerFsm& fsm, float, float) override {
        // Sampled before the action runs, because an action that changes state resets the state
        // time.
        updateTimes.push_back(fsm.CurrentStateTime());
        Record(fsm, "update", onUpdate);
    }
    void OnLeave(OwnerFsm& fsm, bool isShutdown) override {
        // The two spellings let a log tell an ordinary change from a shutdown that leaves the
        // current state.
        Record(fsm, isShutdown ? "leave(shutdown)" : "leave", onLeave);
    }
    void OnDestroy(OwnerFsm& fsm) override { Record(fsm, "destroy", onDestroy); }

private:
    // The entry is written before the action runs, so a callback that throws or shuts the machine
    // down is still logged, and ahead of whatever it sets off: an OnUpdate that changes state
    // gives A.update, A.leave, B.enter. The test on the action is needed because calling an empty
    // std::function throws.
    void Record(OwnerFsm& fsm, const char* what, const Action& action) {
        fsm.Owner()->log.push_back(std::string(1, Name) + "." + what);
        if (action) action(*this, fsm);
    }
};
using A = Step<'A'>;
using B = Step<'B'>;
using C = Step<'C'>;

using Log = std::vector<std::string>;

class FsmTest : public fw::test::FrameworkTest {
protected:
    // Makes a machine over A, B, C; the raw state pointers stay valid while the machine lives.
    void Make() {
        std::vector<std::unique_ptr<FsmState<Owner>>> states;
        states.push_back(std::make_unique<A>());
        states.push_back(std::make_unique<B>());
        states.push_back(std::make_unique<C>());
        fsm = Fsm<Owner>::Create("test", &owner, std::move(states));
        // A failed ASSERT returns from Make only; the calling test would carry on with null or
        // outdated state pointers.
        ASSERT_NE(fsm, nullptr);
        a = fsm->GetState<A>();
        b = fsm->GetState<B>();
        c = fsm->GetState<C>();
        // Drops the three init entries, so a test starts from an empty log. On a repeated Make it
        // also drops anything the replaced machine logged while being destroyed by the assignment
        // above.
        owner.log.clear();
    }

    // Must be declared before fsm. Members are destroyed in reverse order, and a machine that is
    // still alive calls OnLeave and OnDestroy from its destructor, which write to this log.
    Owner owner;
    std::unique_ptr<Fsm<Owner>> fsm;
    // Not owned. These three point into the current machine and dangle once it is reset or
    // replaced, until Make fills them again.
    A* a = nullptr;
    B* b = nullptr;
    C* c = nullptr;
};

TEST_F(FsmTest, CreationRunsEveryOnInitOnceInListOrder) {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    // B goes first so that list order differs from alphabetical order; a machine that sorted its
    // states would fail the log check.
    states.push_back(std::make_unique<B>());
    states.push_back(std::make_unique<A>());
    states.push_back(std::make_unique<C>());
    fsm = Fsm<Owner>::Create("order", &owner, std::move(states));
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(owner.log, (Log{"B.init", "A.init", "C.init"}));
    EXPECT_EQ(fsm->Name(), "order");
    EXPECT_EQ(fsm->Owner(), &owner);
    EXPECT_EQ(fsm->StateCount(), 3);
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_FALSE(fsm->IsDestroyed());
    EXPECT_EQ(fsm->CurrentState(), nullptr);
    EXPECT_TRUE(fsm->HasState<A>());
    EXPECT_TRUE(fsm->HasState(typeid(C)));
    // Step<'Z'> is a valid state type that is never put in a list, so it serves throughout as the
    // unknown state.
    EXPECT_FALSE(fsm->HasState<Step<'Z'>>());
    EXPECT_EQ(fsm->GetState<Step<'Z'>>(), nullptr);
}

TEST_F(FsmTest, ShutdownFromAnOnInitStopsTheRemainingInits) {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    auto first = std::make_unique<A>();
    first->onInit = [](A&, OwnerFsm& machine) { machine.Shutdown(); };
    states.push_back(std::move(first));
    states.push_back(std::make_unique<B>());
    fsm = Fsm<Owner>::Create("short-lived", &owner, std::move(states));
    ASSERT_NE(fsm, nullptr);
    // B gets OnDestroy although its OnInit never ran, so a state's OnDestroy cannot assume that
    // OnInit came first. Create still returns a machine here, one that is already destroyed.
    EXPECT_EQ(owner.log, (Log{"A.init", "A.destroy", "B.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    eng::LogCapture log;
    EXPECT_FALSE(fsm->Start<A>());
}

TEST_F(FsmTest, BadStateListsAreCreationErrors) {
    struct Case {
        const char* name;
        // A function that builds the list, not the list itself: the vector copies its cases out of
        // the initializer list, and a vector of unique_ptr cannot be copied.
        std::function<std::vector<std::unique_ptr<FsmState<Owner>>>()> states;
        bool withOwner;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"empty list", [] { return std::vector<std::unique_ptr<FsmState<Owner>>>(); }, true, "no states"},
        {"duplicate type",
         [] {
             std::vector<std::unique_ptr<FsmState<Owner>>> states;
             states.push_back(std::make_unique<A>());
             states.push_back(std::make_unique<B>());
             states.push_back(std::make_unique<A>());
             return states;
         },
         true, "appears twice"},
        {"null state",
         [] {
             std::vector<std::unique_ptr<FsmState<Owner>>> states;
             states.push_back(std::make_unique<A>());
             states.push_back(nullptr);
             return states;
         },
         true, "is null"},
        {"no owner",
         [] {
             std::vector<std::unique_ptr<FsmState<Owner>>> states;
             states.push_back(std::make_unique<A>());
             return states;
         },
         false, "no owner"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        owner.log.clear();
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        eng::LogCapture log;
        auto made = Fsm<Owner>::Create("bad", entry.withOwner ? &owner : nullptr, entry.states());
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(log.Contains(entry.expected, eng::LogLevel::Error)) << log.Text();
        // In the duplicate and null cases valid states stand ahead of the bad entry, so an empty
        // log shows that the whole list is checked before the first OnInit.
        EXPECT_TRUE(owner.log.empty()) << "no OnInit may run for a refused machine";
    }
}

TEST_F(FsmTest, StartEntersTheGivenStateOnce) {
    Make();
    EXPECT_TRUE(fsm->Start<B>());
    EXPECT_EQ(owner.log, (Log{"B.enter"}));
    EXPECT_TRUE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), b);
    EXPECT_EQ(fsm->CurrentStateTime(), 0.0f);

    eng::LogCapture log;
    // A second Start on a running machine returns false and leaves both the current state and the
    // log as they were.
    EXPECT_FALSE(fsm->Start<A>());
    EXPECT_TRUE(log.Contains("refused", eng::LogLevel::Error)) << log.Text();
    EXPECT_EQ(fsm->CurrentState(), b);
    EXPECT_EQ(owner.log, (Log{"B.enter"}));
}

TEST_F(FsmTest, StartOfAnUnknownStateIsRefused) {
    Make();
    eng::LogCapture log;
    EXPECT_FALSE(fsm->Start<Step<'Z'>>());
    EXPECT_TRUE(log.Contains("no such state", eng::LogLevel::Error)) << log.Text();
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(FsmTest, UpdateAccumulatesStateTimeAndTicksTheCurrentState) {
    Make();
    fsm->Update(0.5f, 0.5f);  // not running: nothing happens
    EXPECT_TRUE(owner.log.empty());
    fsm->Start<A>();
    fsm->Update(0.25f, 1.0f);
    fsm->Update(0.5f, 1.0f);
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update", "A.update"}));
    // The first argument of Update drives the state time, and it is added before OnUpdate runs:
    // the ticks see 0.25 and 0.25 + 0.5 = 0.75, not 0 and 0.25. The 0.5 passed before Start does
    // not count. These values are exact in binary, so comparing with == is sound.
    EXPECT_EQ(a->updateTimes, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.75f);
}

TEST_F(FsmTest, ChangeInsideOnUpdateLeavesAndEntersInThatFrame) {
    Make();
    a->onUpdate = [](A& self, OwnerFsm& machine) {
        // The state time is 0.6 on the first update and 1.2 on the second, so only the second one
        // changes state.
        if (machine.CurrentStateTime() >= 1.0f) self.Go<B>(machine);
    };
    fsm->Start<A>();
    fsm->Update(0.6f, 0.6f);
    fsm->Update(0.6f, 0.6f);
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update", "A.update", "A.leave", "B.enter"}));
    EXPECT_EQ(fsm->CurrentState(), b);
    // Entering B resets the time; the part of the frame beyond the 1.0 threshold is not carried
    // over.
    EXPECT_EQ(fsm->CurrentStateTime(), 0.0f);
    EXPECT_TRUE(b->updateTimes.empty()) << "the new state's first tick is the next frame";

    fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(b->updateTimes, (std::vector<float>{0.1f}));
}

TEST_F(FsmTest, ChangeInsideOnEnterChainsAndChangeInsideOnLeaveIsRefused) {
    Make();
    // One update passes through two changes: A asks for B, and B's OnEnter asks for C at once, so
    // B is entered and left without ever being updated.
    b->onEnter = [](B& self, OwnerFsm& machine) { self.Go<C>(machine); };
    c->onLeave = [](C& self, OwnerFsm& machine) { self.Go<A>(machine); };
    a->onUpdate = [](A& self, OwnerFsm& machine) { self.Go<B>(machine); };
    fsm->Start<A>();
    fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update", "A.leave", "B.enter", "B.leave", "C.enter"}));
    EXPECT_EQ(fsm->CurrentState(), c);

    owner.log.clear();
    c->onUpdate = [](C& self, OwnerFsm& machine) { self.Go<B>(machine); };
    // Without this B would chain on to C again and the final state would not show which request
    // won.
    b->onEnter = nullptr;
    eng::LogCapture log;
    fsm->Update(0.1f, 0.1f);
    EXPECT_TRUE(log.Contains("leaving a state", eng::LogLevel::Error)) << log.Text();
    // C's OnLeave asks for A while the change to B is under way. That request is only logged as an
    // error, and the change to B completes.
    EXPECT_EQ(owner.log, (Log{"C.update", "C.leave", "B.enter"}));
    EXPECT_EQ(fsm->CurrentState(), b);
}

TEST_F(FsmTest, ChangeToAnUnknownStateIsLoggedAndKeepsTheCurrentOne) {
    Make();
    a->onUpdate = [](A& self, OwnerFsm& machine) { self.Go(machine, typeid(Step<'Z'>)); };
    fsm->Start<A>();
    eng::LogCapture log;
    fsm->Update(0.1f, 0.1f);
    EXPECT_TRUE(log.Contains("no such state", eng::LogLevel::Error)) << log.Text();
    EXPECT_EQ(fsm->CurrentState(), a);
    // There is no A.leave: an unknown target is refused before the current state is left.
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update"}));
}

TEST_F(FsmTest, ShutdownLeavesTheCurrentStateThenDestroysAllInListOrder) {
    Make();
    fsm->Start<B>();
    owner.log.clear();
    fsm->Shutdown();
    // Only the current state is left, but all three are destroyed, including A and C, which were
    // never entered.
    EXPECT_EQ(owner.log, (Log{"B.leave(shutdown)", "A.destroy", "B.destroy", "C.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_FALSE(fsm->IsRunning());
    EXPECT_EQ(fsm->CurrentState(), nullptr);

    owner.log.clear();
    // After the first shutdown, a further Shutdown or Update runs no callbacks, while Start is
    // refused with an error.
    fsm->Shutdown();
    fsm->Update(1, 1);
    eng::LogCapture log;
    EXPECT_FALSE(fsm->Start<A>());
    EXPECT_TRUE(log.Contains("destroyed", eng::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(FsmTest, DestroyingAMachineNeverStartedOrNotShutDown) {
    Make();
    fsm->Shutdown();
    EXPECT_EQ(owner.log, (Log{"A.destroy", "B.destroy", "C.destroy"}));

    Make();
    fsm->Start<C>();
    owner.log.clear();
    // Deleting a running machine gives the same callbacks in the same order as calling Shutdown on
    // it.
    fsm.reset();
    EXPECT_EQ(owner.log, (Log{"C.leave(shutdown)", "A.destroy", "B.destroy", "C.destroy"}));
}

TEST_F(FsmTest, StateMayShutItsOwnMachineDownFromACallback) {
    Make();
    a->onUpdate = [](A&, OwnerFsm& machine) { machine.Shutdown(); };
    fsm->Start<A>();
    fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update", "A.leave(shutdown)", "A.destroy", "B.destroy", "C.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());

    // Shutdown from inside OnLeave of a change: the change stops, nothing is entered.
    Make();
    // Here OnLeave is already running for the change to B when the shutdown comes. A is not left a
    // second time, so the log has a plain A.leave and no A.leave(shutdown), and B is never
    // entered.
    a->onLeave = [](A&, OwnerFsm& machine) { machine.Shutdown(); };
    a->onUpdate = [](A& self, OwnerFsm& machine) { self.Go<B>(machine); };
    fsm->Start<A>();
    fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, (Log{"A.enter", "A.update", "A.leave", "A.destroy", "B.destroy", "C.destroy"}));
    EXPECT_TRUE(fsm->IsDestroyed());
    EXPECT_EQ(fsm->CurrentState(), nullptr);
}

TEST_F(FsmTest, ExceptionsInCallbacksAreLoggedAndTheMachineGoesOn) {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    auto first = std::make_unique<A>();
    first->onInit = [](A&, OwnerFsm&) { throw std::runtime_error("init failed"); };
    first->onEnter = [](A&, OwnerFsm&) { throw std::runtime_error("enter failed"); };
    first->onUpdate = [](A& self, OwnerFsm& machine) {
        // The change is requested before the throw, so the test shows that an exception from
        // OnUpdate does not undo it: A is left and B entered.
        self.Go<B>(machine);
        throw std::runtime_error("update failed");
    };
    states.push_back(std::move(first));
    states.push_back(std::make_unique<B>());
    eng::LogCapture log;
    fsm = Fsm<Owner>::Create("throwing", &owner, std::move(states));
    ASSERT_NE(fsm, nullptr);
    // Start reports success although A's OnEnter throws; the exception is logged and A stays the
    // current state.
    EXPECT_TRUE(fsm->Start<A>());
    fsm->Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, (Log{"A.init", "B.init", "A.enter", "A.update", "A.leave", "B.enter"}));
    EXPECT_EQ(fsm->CurrentState(), fsm->GetState<B>());
    for (const char* message : {"init failed", "enter failed", "update failed"}) {
        EXPECT_TRUE(log.Contains(message, eng::LogLevel::Error)) << message << "\n" << log.Text();
    }
    EXPECT_TRUE(log.Contains("::OnInit threw", eng::LogLevel::Error)) << log.Text();
}

TEST_F(FsmTest, ChangeBeforeStartIsRefused) {
    Make();
    eng::LogCapture log;
    // Called from the test body, outside any callback, on a state whose machine exists but has no
    // current state.
    a->Go<B>(*fsm);
    EXPECT_TRUE(log.Contains("not started", eng::LogLevel::Error)) << log.Text();
    EXPECT_FALSE(fsm->IsRunning());
}

TEST_F(FsmTest, NamedDataIsStoredReplacedAndRemoved) {
    Make();
    EXPECT_FALSE(fsm->HasData("level"));
    EXPECT_FALSE(fsm->GetData("level").has_value());
    fsm->SetData("level", 3);
    fsm->SetData("title", std::string("intro"));
    EXPECT_TRUE(fsm->HasData("level"));
    ASSERT_NE(fsm->GetData<int>("level"), nullptr);
    EXPECT_EQ(*fsm->GetData<int>("level"), 3);
    // The typed getter returns null for a wrong type just as for a missing name. Nothing is
    // converted, so an int of 3 cannot be read as a float.
    EXPECT_EQ(fsm->GetData<float>("level"), nullptr) << "a different type is not a match";
    // any_cast needs the exact stored type and throws on a mismatch, which is why the title is
    // stored as a std::string.
    EXPECT_EQ(std::any_cast<std::string>(fsm->GetData("title")), "intro");

    fsm->SetData("level", 4);
    EXPECT_EQ(*fsm->GetData<int>("level"), 4);
    EXPECT_TRUE(fsm->RemoveData("level"));
    EXPECT_FALSE(fsm->RemoveData("level"));
    EXPECT_FALSE(fsm->HasData("level"));
    EXPECT_TRUE(fsm->HasData("title"));

    fsm->Shutdown();
    // Shutdown also discards the named data, so values that must outlive the machine have to be
    // kept elsewhere.
    EXPECT_FALSE(fsm->HasData("title"));
}

}  // namespace
