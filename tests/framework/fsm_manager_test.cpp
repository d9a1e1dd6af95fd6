/*
 * Tests how fw::FsmManager creates, finds, ticks and destroys state machines known by owner type
 * and name. Door machines write each callback into one log, so a test can compare the exact order
 * across machines. Their states carry optional actions, through which tests create or destroy
 * machines from inside a running callback. Guard owners are eng::Objects that can die before their
 * machine, and their states keep a journal that does not depend on the owner.
 */
#include "framework/core/fsm_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fw::FsmManager;
using fw::FsmState;
using fw::IFsm;

struct Door {
    std::vector<std::string>* log = nullptr;
};
// Gives the tests a second owner type, so that one name can be used twice.
struct Lamp {};

// Logs "name.callback" for the machine it belongs to and runs an optional action on each tick or entry.
class Logging : public FsmState<Door> {
public:
    // The actions may stay empty; each is tested before the call, because calling an empty
    // std::function throws.
    std::function<void(IFsm<Door>&)> onInit;
    std::function<void(IFsm<Door>&)> onUpdate;
    std::function<void(IFsm<Door>&)> onEnter;

protected:
    void OnInit(IFsm<Door>& fsm) override {
        Write(fsm, "init");
        if (onInit) onInit(fsm);
    }
    void OnEnter(IFsm<Door>& fsm) override {
        // Written before the action, so whatever the action triggers is logged after the callback
        // that caused it.
        Write(fsm, "enter");
        if (onEnter) onEnter(fsm);
    }
    void OnUpdate(IFsm<Door>& fsm, float, float) override {
        Write(fsm, "update");
        if (onUpdate) onUpdate(fsm);
    }
    void OnLeave(IFsm<Door>& fsm, bool isShutdown) override { Write(fsm, isShutdown ? "leave(shutdown)" : "leave"); }
    void OnDestroy(IFsm<Door>& fsm) override { Write(fsm, "destroy"); }

private:
    // Reaches the log through the owner, so the Door has to be alive for every callback of its
    // machine.
    static void Write(IFsm<Door>& fsm, const char* what) { fsm.Owner()->log->push_back(fsm.Name() + "." + what); }
};

class Idle : public FsmState<Lamp> {};

// An owner that lives in a scene: its machine holds its life token. The state records every callback in the
// guard's journal and runs an optional action on each tick.
struct Guard : eng::Object {
    explicit Guard(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    std::string name;
    std::vector<std::string>* journal;
};
class Patrol : public FsmState<Guard> {
public:
    // Takes its own copy of the name and the journal pointer, so writing an entry needs nothing
    // from the guard.
    Patrol(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}
    std::function<void()> onUpdate;

protected:
    // Written from the names kept here, never through the owner, so a call after the owner died shows up
    // in the journal instead of as a crash.
    void OnUpdate(IFsm<Guard>&, float, float) override {
        m_journal->push_back(m_name + ".update");
        if (onUpdate) onUpdate();
    }
    void OnLeave(IFsm<Guard>&, bool) override { m_journal->push_back(m_name + ".leave"); }
    void OnDestroy(IFsm<Guard>&) override { m_journal->push_back(m_name + ".destroy"); }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
};

using Log = std::vector<std::string>;

class FsmManagerTest : public testing::Test {
protected:
    // Creates and starts a Door machine whose single state is returned for scripting.
    Logging* AddDoor(const std::string& name) {
        std::vector<std::unique_ptr<FsmState<Door>>> states;
        auto state = std::make_unique<Logging>();
        // Taken before the state moves into the list. The machine owns the state from then on, so
        // the pointer is valid only as long as that machine is.
        Logging* raw = state.get();
        states.push_back(std::move(state));
        IFsm<Door>* fsm = manager.CreateFsm<Door>(name, &door, std::move(states));
        // A refused machine has taken the state with it, so raw must not be returned.
        if (fsm == nullptr) return nullptr;
        // Creation already logged "init" and this adds "enter", which is why tests clear the log
        // after their setup.
        fsm->Start<Logging>();
        return raw;
    }
    static std::vector<std::unique_ptr<FsmState<Lamp>>> LampStates() {
        std::vector<std::unique_ptr<FsmState<Lamp>>> states;
        // A braced initializer would have to copy the unique_ptr, so the state is pushed in.
        states.push_back(std::make_unique<Idle>());
        return states;
    }

    Log log;
    Door door{&log};
    Lamp lamp;
    // Declared last and so destroyed first, while the owners and the log that state callbacks
    // write to still exist.
    FsmManager manager;
};

TEST_F(FsmManagerTest, MachinesAreKnownByOwnerTypeAndName) {
    ASSERT_NE(AddDoor("front"), nullptr);
    ASSERT_NE(AddDoor("back"), nullptr);
    IFsm<Lamp>* lampFsm = manager.CreateFsm<Lamp>("front", &lamp, LampStates());
    ASSERT_NE(lampFsm, nullptr) << "the same name under another owner type is another machine";

    EXPECT_EQ(manager.Count(), 3);
    EXPECT_TRUE(manager.HasFsm<Door>("front"));
    EXPECT_TRUE(manager.HasFsm<Lamp>("front"));
    EXPECT_FALSE(manager.HasFsm<Lamp>("back"));
    EXPECT_EQ(manager.GetFsm<Lamp>("front"), lampFsm);
    ASSERT_NE(manager.GetFsm<Door>("back"), nullptr);
    EXPECT_EQ(manager.GetFsm<Door>("back")->Name(), "back");
    EXPECT_EQ(manager.GetFsm<Door>("side"), nullptr);
}

TEST_F(FsmManagerTest, ASecondMachineWithTheSameOwnerTypeAndNameIsRefused) {
    ASSERT_NE(AddDoor("front"), nullptr);
    IFsm<Door>* first = manager.GetFsm<Door>("front");
    // Drops the first machine's init and enter, so an entry found later could come only from the
    // refused one.
    log.clear();
    eng::LogCapture capture;
    EXPECT_EQ(AddDoor("front"), nullptr);
    EXPECT_TRUE(capture.Contains("already exists", eng::LogLevel::Error)) << capture.Text();
    EXPECT_TRUE(capture.Contains("Door.front", eng::LogLevel::Error)) << capture.Text();
    EXPECT_TRUE(log.empty()) << "the refused machine's states are never initialized";
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.GetFsm<Door>("front"), first);
}

TEST_F(FsmManagerTest, ANamesakeMadeDuringCreationKeepsTheName) {
    std::vector<std::unique_ptr<FsmState<Door>>> states;
    auto state = std::make_unique<Logging>();
    // OnInit runs during CreateFsm, before the outer machine holds its name, so the inner AddDoor
    // gets "twin" and the outer creation is refused. The inner state has no onInit of its own,
    // which ends the nesting after one level.
    state->onInit = [this](IFsm<Door>&) { AddDoor("twin"); };
    states.push_back(std::move(state));
    eng::LogCapture capture;
    EXPECT_EQ(manager.CreateFsm<Door>("twin", &door, std::move(states)), nullptr);
    EXPECT_TRUE(capture.Contains("already exists", eng::LogLevel::Error)) << capture.Text();
    EXPECT_EQ(manager.Count(), 1);
    ASSERT_NE(manager.GetFsm<Door>("twin"), nullptr);
    // AddDoor started the inner machine while the outer one was not started, so running tells the
    // two apart.
    EXPECT_TRUE(manager.GetFsm<Door>("twin")->IsRunning()) << "the machine made first is the one kept";
}

TEST_F(FsmManagerTest, UpdateTicksEveryMachineInCreationOrder) {
    AddDoor("one");
    AddDoor("two");
    log.clear();
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(log, (Log{"one.update", "two.update"}));
    EXPECT_FLOAT_EQ(manager.GetFsm<Door>("two")->CurrentStateTime(), 0.5f);
}

TEST_F(FsmManagerTest, DestroyShutsTheMachineDownAndForgetsIt) {
    AddDoor("one");
    AddDoor("two");
    log.clear();
    EXPECT_TRUE(manager.DestroyFsm<Door>("one"));
    // The overload that takes the machine itself has to behave like the one that takes a name.
    EXPECT_TRUE(manager.DestroyFsm(manager.GetFsm<Door>("two")));
    EXPECT_EQ(log, (Log{"one.leave(shutdown)", "one.destroy", "two.leave(shutdown)", "two.destroy"}));
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_FALSE(manager.HasFsm<Door>("one"));

    eng::LogCapture capture;
    EXPECT_FALSE(manager.DestroyFsm<Door>("one"));
    EXPECT_FALSE(manager.DestroyFsm(nullptr));
    // One error for the unknown name and one for the null pointer.
    EXPECT_EQ(capture.Count(eng::LogLevel::Error), 2) << capture.Text();

    // The name is free again.
    EXPECT_NE(AddDoor("one"), nullptr);
}

TEST_F(FsmManagerTest, MachinesDestroyedDuringATickAreNotTickedAndNotTouched) {
    Logging* first = AddDoor("first");
    AddDoor("second");
    AddDoor("third");
    // The first machine destroys a later one and then itself from inside its own tick.
    bool destroyedSeenFromInside = false;
    first->onUpdate = [this, &destroyedSeenFromInside](IFsm<Door>& fsm) {
        manager.DestroyFsm<Door>("third");
        // The callback goes on using fsm after this call, so destruction must shut the machine
        // down at once but put off freeing it.
        manager.DestroyFsm(&fsm);
        // The machine is shut down but not freed while its own callback runs.
        destroyedSeenFromInside = fsm.IsDestroyed() && fsm.Name() == "first";
    };
    log.clear();
    manager.Update(0.1f, 0.1f);
    // third is shut down before its turn and gets no update. second still gets its tick, so
    // removing machines on both sides of it does not upset the pass.
    EXPECT_EQ(log, (Log{"first.update", "third.leave(shutdown)", "third.destroy", "first.leave(shutdown)",
                        "first.destroy", "second.update"}));
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_TRUE(destroyedSeenFromInside);

    log.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(log, (Log{"second.update"}));
}

TEST_F(FsmManagerTest, MachinesCreatedDuringATickStartTickingNextUpdate) {
    Logging* spawner = AddDoor("spawner");
    spawner->onUpdate = [this](IFsm<Door>&) {
        // Without this check each later Update would try to create the same name again and be
        // refused.
        if (!manager.HasFsm<Door>("spawned")) AddDoor("spawned");
    };
    log.clear();
    manager.Update(0.1f, 0.1f);
    // The new machine is initialized and entered within the running Update but gets no update
    // until the next one.
    EXPECT_EQ(log, (Log{"spawner.update", "spawned.init", "spawned.enter"}));
    EXPECT_EQ(manager.Count(), 2);

    log.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(log, (Log{"spawner.update", "spawned.update"}));
}

TEST_F(FsmManagerTest, AMachineMayDestroyItselfOutsideATick) {
    std::vector<std::unique_ptr<FsmState<Door>>> states;
    auto state = std::make_unique<Logging>();
    // Runs inside Start, with no Update in progress, so putting off the release must not depend on
    // a tick being under way.
    state->onEnter = [this](IFsm<Door>& fsm) { manager.DestroyFsm(&fsm); };
    states.push_back(std::move(state));
    IFsm<Door>* fsm = manager.CreateFsm<Door>("doomed", &door, std::move(states));
    ASSERT_NE(fsm, nullptr);
    EXPECT_TRUE(fsm->Start<Logging>());
    EXPECT_EQ(log, (Log{"doomed.init", "doomed.enter", "doomed.leave(shutdown)", "doomed.destroy"}));
    EXPECT_EQ(manager.Count(), 0);
    // Gives the manager a pass after the destruction; the machine must not be ticked in it.
    manager.Update(0.1f, 0.1f);
}

TEST_F(FsmManagerTest, ShutdownDestroysEveryMachineNewestFirst) {
    AddDoor("old");
    AddDoor("new");
    log.clear();
    manager.Shutdown();
    EXPECT_EQ(log, (Log{"new.leave(shutdown)", "new.destroy", "old.leave(shutdown)", "old.destroy"}));
    EXPECT_EQ(manager.Count(), 0);
    manager.Update(0.1f, 0.1f);
    // Still the four shutdown entries, so an Update after Shutdown reaches no machine.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(FsmManagerTest, AMachineWhoseOwnerIsDestroyedIsGoneAtTheNextTickAndNeverTickedAfter) {
    eng::LogCapture capture;
    Log journal;
    auto first = std::make_unique<Guard>("first", &journal);
    auto second = std::make_unique<Guard>("second", &journal);
    const auto make = [&](Guard& owner) {
        std::vector<std::unique_ptr<FsmState<Guard>>> states;
        auto state = std::make_unique<Patrol>(owner.name, &journal);
        Patrol* raw = state.get();
        states.push_back(std::move(state));
        IFsm<Guard>* fsm = manager.CreateFsm<Guard>(owner.name, &owner, std::move(states));
        EXPECT_TRUE(fsm && fsm->Start<Patrol>());
        // Returns the state as well, so that a tick action can be set after the machine has
        // started.
        return std::pair{fsm, raw};
    };
    auto [firstFsm, firstState] = make(*first);
    make(*second);
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(journal, (Log{"first.update", "second.update"}));

    // Destroyed by the first machine's tick: the second is not ticked in the same Update either.
    firstState->onUpdate = [&] { second.reset(); };
    journal.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(journal, (Log{"first.update"}));
    firstState->onUpdate = nullptr;

    first.reset();
    // The owner reads as null as soon as it dies. The machine itself lasts until the next Update,
    // so firstFsm may be asked here but not after it.
    EXPECT_EQ(firstFsm->Owner(), nullptr);
    EXPECT_FALSE(firstFsm->OwnerAlive());
    journal.clear();
    manager.Update(0.1f, 0.1f);
    manager.Update(0.1f, 0.1f);
    // Patrol would have written leave and destroy entries without touching the guard, so an empty
    // journal proves that neither callback ran.
    EXPECT_TRUE(journal.empty()) << "neither ticked nor shut down through states that would reach the owner";
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_FALSE(manager.HasFsm<Guard>("first"));
    EXPECT_FALSE(manager.HasFsm<Guard>("second"));
    EXPECT_TRUE(capture.Contains("the owner of machine", eng::LogLevel::Warn)) << capture.Text();
    EXPECT_TRUE(capture.Contains(".second was destroyed without it", eng::LogLevel::Warn)) << capture.Text();
}

TEST_F(FsmManagerTest, AMachineWithALiveOwnerObjectIsShutDownThroughItsStates) {
    Log journal;
    // A local that dies before the fixture's manager, so its machine is destroyed within the test.
    Guard owner("gate", &journal);
    std::vector<std::unique_ptr<FsmState<Guard>>> states;
    states.push_back(std::make_unique<Patrol>("gate", &journal));
    IFsm<Guard>* fsm = manager.CreateFsm<Guard>("gate", &owner, std::move(states));
    ASSERT_TRUE(fsm && fsm->Start<Patrol>());
    EXPECT_EQ(fsm->Owner(), &owner);
    EXPECT_TRUE(manager.DestroyFsm<Guard>("gate"));
    // The counterpart of the test above: with the owner alive, the same state class does get its
    // leave and destroy callbacks.
    EXPECT_EQ(journal, (Log{"gate.leave", "gate.destroy"}));
}

}  // namespace
