/*
 * Runs a ProcedureManager on top of an FsmManager and compares the order of lifecycle callbacks
 * with an expected log. The procedures append their callbacks to one shared vector, so a test
 * reads the path of control from it: init on Initialize, enter and leave on start and change,
 * destroy on shutdown. Time reaches the procedures through FsmManager::Update, not through the
 * ProcedureManager. The later tests cover refused calls, a machine that vanishes underneath its
 * manager, and the static registry that builds procedures from names.
 */
#include "framework/core/procedure_manager.h"

#include "engine/core/log.h"
#include "framework/core/fsm_manager.h"
#include "framework/core/procedure_registry.h"
#include "tests/framework/framework_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fw::FsmManager;
using fw::ProcedureBase;
using fw::ProcedureManager;
using fw::ProcedureOwner;
using fw::ProcedureRegistry;

// Shared by every Logged procedure, so entries from different procedures interleave in call order.
// The fixture clears it in SetUp; a plain TEST that compares it has to clear it first.
std::vector<std::string> g_log;

// Logs "Name.callback"; Splash moves on to Menu after one second, the way a real first procedure would.
template <class Self>
class Logged : public ProcedureBase {
protected:
    // Self::kName may be declared in the derived class because this body is instantiated after
    // Self is complete.
    void OnInit(ProcedureOwner& fsm) override { g_log.push_back(std::string(Self::kName) + ".init"); }
    void OnEnter(ProcedureOwner& fsm) override { g_log.push_back(std::string(Self::kName) + ".enter"); }
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override {
        // The suffix tells an ordinary change of procedure from a leave forced by shutdown, so the
        // expected logs can check the flag as well as the order.
        g_log.push_back(std::string(Self::kName) + (isShutdown ? ".leave(shutdown)" : ".leave"));
    }
    void OnDestroy(ProcedureOwner& fsm) override { g_log.push_back(std::string(Self::kName) + ".destroy"); }
};

class Menu : public Logged<Menu> {
public:
    static constexpr const char* kName = "Menu";
};

class Splash : public Logged<Splash> {
public:
    static constexpr const char* kName = "Splash";

protected:
    void OnUpdate(ProcedureOwner& fsm, float, float) override {
        // The limit is inclusive: after ticks of 0.6 and 0.6 the state time is 1.2 and the change
        // happens, and a single tick of exactly 1.0 is enough too.
        if (fsm.CurrentStateTime() >= 1.0f) ChangeState<Menu>(fsm);
    }
};

class Level : public Logged<Level> {
public:
    static constexpr const char* kName = "Level";
};

using Log = std::vector<std::string>;

// Builds new objects on each call because Initialize takes ownership of the list. The order here,
// Splash, Menu, Level, is the order the tests expect for init and destroy.
std::vector<std::unique_ptr<ProcedureBase>> Procedures() {
    std::vector<std::unique_ptr<ProcedureBase>> procedures;
    procedures.push_back(std::make_unique<Splash>());
    procedures.push_back(std::make_unique<Menu>());
    procedures.push_back(std::make_unique<Level>());
    return procedures;
}

class ProcedureManagerTest : public fw::test::FrameworkTest {
protected:
    void SetUp() override { g_log.clear(); }

    FsmManager fsmManager;
    // Declared after fsmManager, so it is destroyed first and the FsmManager still exists while it
    // goes away.
    ProcedureManager procedures;
};

TEST_F(ProcedureManagerTest, InitializeRunsEveryOnInitOnceAndEntersNothing) {
    ASSERT_TRUE(procedures.Initialize(fsmManager, Procedures()));
    EXPECT_EQ(g_log, (Log{"Splash.init", "Menu.init", "Level.init"}));
    // Initialized but not started: there is no current procedure, and its time reads as zero
    // instead of failing.
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.0f);
    EXPECT_TRUE(procedures.HasProcedure<Level>());
    EXPECT_NE(procedures.GetProcedure<Menu>(), nullptr);
    // The machine is found in the FsmManager by owner type and name. That pair is what a second
    // ProcedureManager collides with further down.
    EXPECT_TRUE(fsmManager.HasFsm<ProcedureManager>(ProcedureManager::kMachineName));
}

TEST_F(ProcedureManagerTest, StartsAndChangesProceduresWhileTickedByTheFsmManager) {
    ASSERT_TRUE(procedures.Initialize(fsmManager, Procedures()));
    // Drops the three init entries so the later comparison holds just the transitions.
    g_log.clear();
    EXPECT_TRUE(procedures.StartProcedure<Splash>());
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Splash>());

    fsmManager.Update(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0.6f);
    // The total is now 1.2 seconds, past Splash's limit. The change completes inside this Update,
    // and Menu starts at zero: the 0.2 seconds of overshoot are not carried over.
    fsmManager.Update(0.6f, 0.6f);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Menu>());
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.0f);
    EXPECT_EQ(g_log, (Log{"Splash.enter", "Splash.leave", "Menu.enter"}));

    g_log.clear();
    procedures.Shutdown();
    // Only the current procedure is left, with the shutdown flag set. Then each one is destroyed
    // in list order, including Level, which was never entered.
    EXPECT_EQ(g_log, (Log{"Menu.leave(shutdown)", "Splash.destroy", "Menu.destroy", "Level.destroy"}));
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_EQ(fsmManager.Count(), 0);
}

TEST_F(ProcedureManagerTest, MisuseIsRefusedWithAnError) {
    eng::LogCapture log;
    EXPECT_FALSE(procedures.StartProcedure<Splash>());
    EXPECT_TRUE(log.Contains("before Initialize", eng::LogLevel::Error)) << log.Text();

    // An empty list is refused and leaves the manager uninitialized, which is why the next
    // Initialize can succeed.
    EXPECT_FALSE(procedures.Initialize(fsmManager, {}));
    EXPECT_TRUE(log.Contains("no states", eng::LogLevel::Error)) << log.Text();

    ASSERT_TRUE(procedures.Initialize(fsmManager, Procedures()));
    EXPECT_FALSE(procedures.Initialize(fsmManager, Procedures()));
    EXPECT_TRUE(log.Contains("twice", eng::LogLevel::Error)) << log.Text();

    // A valid procedure type that is not in the list given to Initialize, so there is no instance
    // to start.
    struct Other : ProcedureBase {};
    EXPECT_FALSE(procedures.StartProcedure<Other>());
    EXPECT_TRUE(procedures.StartProcedure<Level>());
    // Menu is in the list, but the machine already runs. StartProcedure is for the first
    // procedure; later moves go through ChangeState.
    EXPECT_FALSE(procedures.StartProcedure<Menu>());
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Level>());

    // A second manager cannot put a procedure machine into the same FsmManager.
    ProcedureManager second;
    EXPECT_FALSE(second.Initialize(fsmManager, Procedures()));
    EXPECT_EQ(second.CurrentProcedure(), nullptr);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Level>());
}

TEST_F(ProcedureManagerTest, MachineDestroyedByTheFsmManagerIsNeverTouchedAgain) {
    ASSERT_TRUE(procedures.Initialize(fsmManager, Procedures()));
    procedures.StartProcedure<Splash>();
    // Shuts down the FsmManager directly, so the ProcedureManager is not told that its machine is
    // gone and has to notice by itself on the next query.
    fsmManager.Shutdown();
    fsmManager.Update(0.1f, 0.1f);  // frees the destroyed machine
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.0f);
    EXPECT_FALSE(procedures.HasProcedure<Splash>());

    // A procedure machine another manager makes there later is not this manager's, not even to shut down.
    ProcedureManager other;
    ASSERT_TRUE(other.Initialize(fsmManager, Procedures()));
    other.StartProcedure<Menu>();
    // The new machine has the same owner type and name as the lost one. A lookup by name alone
    // would find it and report Menu here.
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    EXPECT_FALSE(procedures.HasProcedure<Menu>());
    procedures.Shutdown();
    EXPECT_EQ(other.CurrentProcedure(), other.GetProcedure<Menu>());
    // Frees the name in the FsmManager; while this machine exists, the Initialize below would be
    // refused.
    other.Shutdown();

    // And the manager can start over.
    EXPECT_TRUE(procedures.Initialize(fsmManager, Procedures()));
}

// Throws from its constructor, so registering the type succeeds and the failure appears when
// Create builds an object.
struct Throwing : ProcedureBase {
    Throwing() { throw std::runtime_error("cannot make"); }
};

TEST(ProcedureRegistryTest, CreatesRegisteredProceduresByName) {
    // The registry is used through static calls and no test here removes an entry, so each test
    // puts its own prefix on its names to avoid duplicates.
    ProcedureRegistry::Register<Splash>("RegistryTest.Splash");
    ProcedureRegistry::Register<Menu>("RegistryTest.Menu");
    EXPECT_TRUE(ProcedureRegistry::Has("RegistryTest.Splash"));
    EXPECT_FALSE(ProcedureRegistry::Has("RegistryTest.Nothing"));

    std::unique_ptr<ProcedureBase> first = ProcedureRegistry::Create("RegistryTest.Splash");
    std::unique_ptr<ProcedureBase> second = ProcedureRegistry::Create("RegistryTest.Splash");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects are alive at this point, so different addresses prove they are different
    // objects.
    EXPECT_NE(first, second) << "each Create makes a new procedure";
    EXPECT_NE(dynamic_cast<Splash*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<Menu*>(ProcedureRegistry::Create("RegistryTest.Menu").get()), nullptr);
    EXPECT_EQ(ProcedureRegistry::Create("RegistryTest.Nothing"), nullptr);

    const std::vector<std::string> names = ProcedureRegistry::Names();
    // Splash was registered before Menu, so the sorted result does not come from registration
    // order.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "RegistryTest.Menu"), names.end());
}

TEST(ProcedureRegistryTest, BadRegistrationsAndFailingFactoriesAreLogged) {
    ProcedureRegistry::Register<Menu>("RegistryTest.Taken");
    eng::LogCapture log;
    ProcedureRegistry::Register<Splash>("RegistryTest.Taken");
    EXPECT_TRUE(log.Contains("registered twice", eng::LogLevel::Error)) << log.Text();
    // The type of the created object shows which registration won: Menu came first, and the
    // refused Splash did not replace it.
    EXPECT_NE(dynamic_cast<Menu*>(ProcedureRegistry::Create("RegistryTest.Taken").get()), nullptr)
        << "the first registration stays";

    ProcedureRegistry::Register<Menu>("");
    EXPECT_TRUE(log.Contains("empty name", eng::LogLevel::Error)) << log.Text();
    EXPECT_FALSE(ProcedureRegistry::Has(""));

    ProcedureRegistry::Register<Throwing>("RegistryTest.Throwing");
    // The constructor's exception does not reach the caller. Create returns null, and the
    // exception's text goes to the error log.
    EXPECT_EQ(ProcedureRegistry::Create("RegistryTest.Throwing"), nullptr);
    EXPECT_TRUE(log.Contains("cannot make", eng::LogLevel::Error)) << log.Text();
}

TEST(ProcedureRegistryTest, ABootListBuildsAWorkingProcedureMachine) {
    ProcedureRegistry::Register<Splash>("BootTest.Splash");
    ProcedureRegistry::Register<Menu>("BootTest.Menu");
    std::vector<std::unique_ptr<ProcedureBase>> list;
    // The order of names becomes the order of the procedures, and so the order of the init entries
    // checked at the end.
    for (const char* name : {"BootTest.Splash", "BootTest.Menu"}) list.push_back(ProcedureRegistry::Create(name));

    g_log.clear();
    FsmManager fsmManager;
    ProcedureManager procedures;
    ASSERT_TRUE(procedures.Initialize(fsmManager, std::move(list)));
    ASSERT_TRUE(procedures.StartProcedure<Splash>());
    // One step of exactly 1.0 second meets Splash's inclusive limit, so a single Update leaves
    // Splash and enters Menu.
    fsmManager.Update(1.0f, 1.0f);
    EXPECT_NE(dynamic_cast<Menu*>(procedures.CurrentProcedure()), nullptr);
    EXPECT_EQ(g_log, (Log{"Splash.init", "Menu.init", "Splash.enter", "Splash.leave", "Menu.enter"}));
}

}  // namespace
