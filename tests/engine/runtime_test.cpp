/*
 * Pins the contract of the frame loop: the order of its steps, when work asked for inside a frame
 * takes effect, how a run decides to end, and what destroying a runtime tears down. Several tests
 * hang probe steps on the fixture's runtime with AddStep and let hooks, routines and steps write
 * into one journal, so comparing the journal compares order across subsystems. A step stays in the
 * table as long as its Connection lives, so the tests hold Connections in locals even where they
 * do not read them again. Steps with a busy query and no action stand in for work in flight.
 */
#include "engine/runtime/runtime.h"

#include "engine/core/application.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/render/null_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/engine_test.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {
namespace {

using RuntimeTest = SceneTest;

// Marks the moment of destruction in the shared journal. Destroy is called on its object in
// LateUpdate, so the place of this entry shows how long the destruction is deferred.
class DestroyNote : public Component {
public:
    explicit DestroyNote(Journal& journal) : m_journal(journal) {}

protected:
    void OnDestroy() override { m_journal.push_back("victim.OnDestroy"); }

private:
    Journal& m_journal;
};

// Suspends before it writes, so a routine started in frame 0 writes its first line in frame 1. The
// journal is held by reference and must outlive the routine.
Routine EveryFrame(Journal& journal) {
    for (;;) {
        co_await NextFrame{};
        journal.push_back("next frame");
    }
}

// Resumes within the frame that started it: started from Start in frame 0, it already writes at
// the end of frame 0, unlike EveryFrame.
Routine EveryEndOfFrame(Journal& journal) {
    for (;;) {
        co_await EndOfFrame{};
        journal.push_back("end of frame");
    }
}

// The loop has no exit, so the probe's count drops only when the suspended routine itself is
// destroyed. That makes `live` a measure of whether shutdown frees routines.
Routine WaitForever(int& live) {
    Probe probe(live);
    for (;;) co_await NextFrame{};
}

// The engine's frame, pinned: a change of order here is a change of the frame every subsystem relies on.
TEST_F(RuntimeTest, TheEngineFrameTableIsTheFrameOrder) {
    // An entry is the phase, a colon and the step's own name. Step names may hold colons too:
    // "Input: input: action maps" is the step "input: action maps" in the phase Input.
    EXPECT_EQ(m_runtime.FrameOrder(), (std::vector<std::string>{
                                          "Input: routines: frame start",
                                          "Input: input: frame start",
                                          "Input: input: action maps",
                                          "Network: http: finished requests",
                                          "Starts: scenes: pending starts",
                                          "Update: scenes: update",
                                          "Routines: routines: time and next frame",
                                          "Routines: tweens",
                                          "Routines: animators",
                                          "Routines: audio",
                                          "LateUpdate: scenes: late update",
                                          "Render: renderer",
                                          "EndOfFrame: routines: end of frame",
                                          "SceneSteps: scenes: deferred destroys",
                                          "SceneSteps: scenes: load steps",
                                      }));
}

TEST_F(RuntimeTest, PhasesRunInTheFrameOrder) {
    // Listed back to front, so steps that ran in the order they were added would fail the
    // comparison. Order 500 puts each probe behind the engine's own steps of its phase, which is
    // why "r.Update" comes before "Update" in the journal.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::SceneSteps, "SceneSteps"}, {FramePhase::EndOfFrame, "EndOfFrame"},
        {FramePhase::Render, "Render"},         {FramePhase::LateUpdate, "LateUpdate"},
        {FramePhase::Routines, "Routines"},     {FramePhase::Update, "Update"},
        {FramePhase::Starts, "Starts"},         {FramePhase::Network, "Network"},
        {FramePhase::Input, "Input"}};
    std::vector<Connection> steps;
    for (auto [phase, name] : phases) {
        // The Connection must be stored: dropping it here would take the step out again at once.
        // The name is copied into the lambda because the loop variable ends with its iteration.
        steps.push_back(m_runtime.AddStep({name, phase, 500, [this, name = name] { m_journal.push_back(name); }, {}}));
    }
    SceneObject* victim = Make("Victim");
    victim->AddComponent<DestroyNote>(m_journal);
    AddRecorder(Make("Object"), "r", [&](Recorder& r) {
        // Starting both routines from Start puts their first wait in frame 0, after the Starts
        // phase has begun and before the Routines phase. The journal then shows that NextFrame
        // skips that Routines phase while EndOfFrame is met in the same frame.
        r.onStart = [this, host = &r] {
            host->StartRoutine(EveryFrame(m_journal));
            host->StartRoutine(EveryEndOfFrame(m_journal));
        };
        r.onLateUpdate = [victim] {
            // The guard asks once, in the second tick. The object is gone after that frame, so the
            // pointer must not be used in a later one.
            if (Time::FrameCount() == 1) Destroy(victim);
        };
    });
    // Drops what attaching the recorder wrote (its Awake and OnEnable), so the comparison starts
    // with frame 0.
    TakeJournal();

    Tick(2);
    EXPECT_EQ(TakeJournal(), (Journal{
                                 // frame 0
                                 "Input", "Network", "r.Start", "Starts", "r.Update", "Update", "Routines",
                                 "r.LateUpdate", "LateUpdate", "Render", "end of frame", "EndOfFrame", "SceneSteps",
                                 // frame 1
                                 "Input", "Network", "Starts", "r.Update", "Update", "next frame", "Routines",
                                 "r.LateUpdate", "LateUpdate", "Render", "end of frame", "EndOfFrame",
                                 "victim.OnDestroy", "SceneSteps",
                             }));
}

// Later subsystems take a free order in their phase; the table places them, whoever adds them first.
TEST_F(RuntimeTest, AddedStepsTakeTheirPlaceByPhaseAndOrderAndLeaveWithTheirConnection) {
    // The orders are chosen to fall into gaps: 350 lands between the animators and audio, 200
    // behind the http step, 100 between the two input steps, and -1 shows that a negative order
    // goes ahead of the engine's first step.
    Connection later = m_runtime.AddStep({"later", FramePhase::Routines, 350, [] {}, {}});
    Connection network = m_runtime.AddStep({"after http", FramePhase::Network, 200, [] {}, {}});
    Connection platform = m_runtime.AddStep({"platform events", FramePhase::Input, 100, [] {}, {}});
    Connection early = m_runtime.AddStep({"before everything", FramePhase::Input, -1, [] {}, {}});
    std::vector<std::string> order = m_runtime.FrameOrder();
    // A missing name yields order.size(), so the "+ 1" comparisons below fail if either neighbour
    // is absent, unless the other one is last. The capture is by reference and reads whatever
    // `order` holds at the call.
    auto at = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_EQ(at("Input: before everything"), 0);
    EXPECT_EQ(at("Input: platform events"), at("Input: input: frame start") + 1);
    EXPECT_EQ(at("Input: input: action maps"), at("Input: platform events") + 1);
    EXPECT_EQ(at("Network: http: finished requests"), at("Input: input: action maps") + 1);
    EXPECT_EQ(at("Network: after http"), at("Network: http: finished requests") + 1);
    EXPECT_EQ(at("Starts: scenes: pending starts"), at("Network: after http") + 1);
    EXPECT_EQ(at("Routines: later"), at("Routines: animators") + 1);
    EXPECT_EQ(at("Routines: audio"), at("Routines: later") + 1);

    // Two ways out of the table are covered: an explicit Disconnect, and the end of the
    // Connection's life. `later` is moved into `gone`, so the step leaves when the inner scope
    // closes and not when the test ends.
    network.Disconnect();
    {
        Connection gone = std::move(later);
    }
    order = m_runtime.FrameOrder();
    EXPECT_EQ(std::count(order.begin(), order.end(), "Network: after http"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "Routines: later"), 0);
    // The engine's 15 steps plus the two still connected, "platform events" and "before
    // everything".
    EXPECT_EQ(order.size(), 17u);
}

TEST_F(RuntimeTest, TwoStepsAtOnePlaceAreRefused) {
    // 100 + 1 and 101 are the same place in Update. In a debug build the second AddStep must die
    // with the message below, in a child process, so this runtime is untouched. With NDEBUG the
    // statement simply runs, and the refused step has to come back as an unconnected Connection.
    Connection first = m_runtime.AddStep({"first", FramePhase::Update, 100 + 1, [] {}, {}});
    EXPECT_DEBUG_DEATH(
        {
            Connection second = m_runtime.AddStep({"second", FramePhase::Update, 101, [] {}, {}});
            EXPECT_FALSE(second.Connected());
        },
        "two frame steps at one phase and order");
}

TEST_F(RuntimeTest, FrameCountCountsTicksFromZero) {
    // One list for an early, a middle and a late point of the frame. Equal lists mean the count
    // does not move while a frame runs, up to and including a step late in SceneSteps.
    std::vector<std::int64_t> inInput, inUpdate, inSceneSteps;
    Connection input =
        m_runtime.AddStep({"input probe", FramePhase::Input, 500, [&] { inInput.push_back(Time::FrameCount()); }, {}});
    Connection sceneSteps = m_runtime.AddStep(
        {"scene steps probe", FramePhase::SceneSteps, 500, [&] { inSceneSteps.push_back(Time::FrameCount()); }, {}});
    AddRecorder(Make("Object"), "r",
                [&](Recorder& r) { r.onUpdate = [&] { inUpdate.push_back(Time::FrameCount()); }; });
    EXPECT_EQ(Time::FrameCount(), 0);

    Tick(3);
    const std::vector<std::int64_t> expected = {0, 1, 2};
    EXPECT_EQ(inInput, expected);
    EXPECT_EQ(inUpdate, expected);
    EXPECT_EQ(inSceneSteps, expected);
    // The count advances after the last step: the third frame read 2 throughout, and outside the
    // frame it is 3, the number of finished ticks.
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
}

TEST_F(RuntimeTest, AStepThatThrowsOrRemovesItselfDoesNotStopTheOthers) {
    // Orders 510 to 540 fix the sequence, with both throwing steps ahead of the two that must
    // still run.
    Connection throws = m_runtime.AddStep({"throws", FramePhase::Render, 510,
                                           [this] {
                                               m_journal.push_back("throws");
                                               throw std::runtime_error("bad step");
                                           },
                                           {}});
    Connection throwsInt = m_runtime.AddStep({"throws an int", FramePhase::Render, 520,
                                              [this] {
                                                  m_journal.push_back("throws an int");
                                                  // An int does not derive from std::exception, so a
                                                  // handler that caught only that type would let this
                                                  // one escape from Tick.
                                                  throw 42;
                                              },
                                              {}});
    // Declared before it is assigned so that the lambda can capture it by reference and disconnect
    // the very step that is running.
    Connection once;
    once = m_runtime.AddStep({"once", FramePhase::Render, 530,
                              [&] {
                                  m_journal.push_back("once");
                                  once.Disconnect();
                              },
                              {}});
    Connection last = m_runtime.AddStep({"last", FramePhase::Render, 540, [this] { m_journal.push_back("last"); }, {}});

    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int", "once", "last"}));
    EXPECT_TRUE(m_log.Contains("bad step", LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("'throws'", LogLevel::Error)) << m_log.Text();
    Tick();
    // "once" is gone after its single run, while the throwing steps are still called: an exception
    // does not remove a step.
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int", "last"}));
    last.Disconnect();
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int"}));
    // Two throwing steps over three ticks give 2 * 3 = 6 errors, so a failure is logged again each
    // time it happens.
    EXPECT_EQ(m_log.Count(LogLevel::Error), 6);
}

TEST_F(RuntimeTest, TheRenderStepDrawsWithTheRendererItIsGiven) {
    NullRenderer renderer;
    Tick();
    m_runtime.SetRenderer(&renderer);
    Tick(2);
    EXPECT_EQ(renderer.FramesRendered(), 2);
    // Clearing the renderer shows that drawing stops, with the count staying at 2. It also matters
    // for lifetime: the runtime belongs to the fixture and outlives this local renderer.
    m_runtime.SetRenderer(nullptr);
    Tick();
    EXPECT_EQ(renderer.FramesRendered(), 2);
}

// A headless run that reaches its frame limit goes on while a step is busy, within an allowance.
TEST_F(RuntimeTest, RunKeepsSteppingWhileAStepIsBusy) {
    struct Case {
        const char* what;
        int busyFrames;   // frames the fake request stays in flight (-1: for ever)
        int quitAtFrame;  // frame after which the program asks to quit (-1: never)
        RunEnd end;
        std::int64_t framesRun;
    };
    // With 5 frames and 10 busy frames allowed, a request busy until frame 8 ends the run at 8,
    // and one busy for ever ends it at 5 + 10 = 15. A quit takes precedence over a busy step and
    // lets the current frame finish: asked for at frame index 7, it gives 8 frames.
    const Case cases[] = {
        {"nothing busy", 0, -1, RunEnd::FrameLimit, 5},
        {"busy within the limit", 8, -1, RunEnd::FrameLimit, 8},
        {"busy for ever", -1, -1, RunEnd::StillBusy, 5 + 10},
        {"quit while busy", -1, 7, RunEnd::Quit, 8},
        {"quit before the limit", 0, 2, RunEnd::Quit, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The quit request is kept by Application and not by the runtime, so it has to be cleared
        // or a quit from one row would end the next row's run.
        Application::Reset();
        LogCapture log;
        std::int64_t frames = 0;
        Connection counter = m_runtime.AddStep({"counter", FramePhase::Update, 500,
                                                [&] {
                                                    // Compares the count before the increment, so
                                                    // quitAtFrame is a zero-based index: 2 matches in
                                                    // the third update. The value -1 never matches, as
                                                    // the count starts at 0.
                                                    if (frames++ == c.quitAtFrame) Application::Quit(0);
                                                },
                                                {}});
        // The action is left empty; the step takes part through its busy query alone. It captures
        // `frames`, which is declared earlier and so outlives the Connection.
        Connection request = m_runtime.AddStep(
            {"fake request", FramePhase::Network, 150, {}, [&] { return c.busyFrames < 0 || frames < c.busyFrames; }});

        EXPECT_EQ(m_runtime.Run({.frames = 5, .maxBusyFrames = 10}), c.end);
        EXPECT_EQ(frames, c.framesRun);
        // Checks both directions: the error naming the busy step must appear when the run gives
        // up, and must be absent for the other endings.
        EXPECT_EQ(log.Contains("fake request", LogLevel::Error), c.end == RunEnd::StillBusy) << log.Text();
    }
    Application::Reset();
}

// Work outside the frame takes real time: with a time allowance the run waits for it past the frame allowance.
TEST_F(RuntimeTest, RunWaitsForBusyWorkWithinItsRealTimeAllowance) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        std::chrono::milliseconds busyFor;    // real time the fake request stays in flight from the start
        std::chrono::milliseconds allowance;  // the run's real-time allowance past its frames
        RunEnd end;
    };
    // The allowance of the first case is far above its work, so a loaded machine cannot turn it into the second.
    const Case cases[] = {
        {"done within the time allowance", 150ms, 5s, RunEnd::FrameLimit},
        {"busy past both allowances", 10s, 300ms, RunEnd::StillBusy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application::Reset();
        LogCapture log;
        // Taken before the run, and the request measures from it too, so `took` cannot come out
        // shorter than busyFor when the run waited for the work to finish.
        const auto start = std::chrono::steady_clock::now();
        std::int64_t frames = 0;
        Connection counter = m_runtime.AddStep({"counter", FramePhase::Update, 500, [&] { ++frames; }, {}});
        Connection request = m_runtime.AddStep({"slow request", FramePhase::Network, 150, {},
                                                [&] { return std::chrono::steady_clock::now() - start < c.busyFor; }});
        EXPECT_EQ(m_runtime.Run({.frames = 5, .maxBusyFrames = 3, .maxBusyTime = c.allowance}), c.end);
        const auto took = std::chrono::steady_clock::now() - start;
        // The frame allowance ends at 5 + 3 = 8, so a ninth frame proves that the time allowance
        // kept the run going. In the first case this needs the first eight frames to take less
        // than 150 ms together.
        EXPECT_GT(frames, 5 + 3) << "the frame allowance alone would have ended it";
        if (c.end == RunEnd::FrameLimit) {
            EXPECT_GE(took, c.busyFor);
            // Ending before the allowance is used up shows that the run stopped because the work
            // was done, not because time ran out.
            EXPECT_LT(took, c.allowance);
        } else {
            EXPECT_GE(took, c.allowance);
            // Well short of the 10 s of work, so the run gave up on the request instead of waiting
            // for it.
            EXPECT_LT(took, 5s);
            EXPECT_TRUE(log.Contains("slow request", LogLevel::Error)) << log.Text();
        }
    }
    Application::Reset();
}

TEST_F(RuntimeTest, BusyNamesTheBusyStepsAndSurvivesAQueryThatThrows) {
    bool inFlight = true;
    Connection request = m_runtime.AddStep({"http", FramePhase::Network, 150, {}, [&] { return inFlight; }});
    // A query that throws is logged and counts as not busy, so a broken step cannot keep a run
    // alive.
    Connection broken =
        m_runtime.AddStep({"broken", FramePhase::Network, 200, {}, []() -> bool { throw std::runtime_error("no"); }});
    EXPECT_TRUE(m_runtime.Busy());
    EXPECT_EQ(m_runtime.BusySteps(), std::vector<std::string>{"http"});
    EXPECT_TRUE(m_log.Contains("broken", LogLevel::Error));
    inFlight = false;
    EXPECT_FALSE(m_runtime.Busy());
    request.Disconnect();
    // Set back to true so that the query would answer "busy" if the removed step were still asked.
    inFlight = true;
    EXPECT_FALSE(m_runtime.Busy()) << "a removed step is not asked";
}

// Has no runtime of its own from SceneTest, because the test has to create one and destroy it
// inside its body.
class RuntimeShutdownTest : public eng::test::EngineTest {};

TEST_F(RuntimeShutdownTest, DestroysEveryObjectAndStopsEveryRoutine) {
    // The journal and the counter stand outside the runtime's scope because OnDestroy hooks and
    // the Probe destructor write to them while the runtime is being destroyed.
    Journal journal;
    int live = 0;
    LogCapture quiet;
    {
        Runtime runtime;
        EXPECT_EQ(Subsystems::Find<Runtime>(), &runtime);
        EXPECT_EQ(Subsystems::Find<SceneManager>(), &runtime.Scenes());
        EXPECT_EQ(Subsystems::Find<RoutineScheduler>(), &runtime.Routines());
        EXPECT_NE(Subsystems::Find<TweenManager>(), nullptr);
        runtime.Scenes().CreateScene("Level");
        Recorder* r = SceneObject::Create("Object")->AddComponent<Recorder>(journal, "r");
        SceneObject* kept = SceneObject::Create("Kept");
        kept->AddComponent<Recorder>(journal, "k");
        runtime.Scenes().DontDestroyOnLoad(kept);
        r->StartRoutine(WaitForever(live));
        runtime.Tick();
        EXPECT_EQ(live, 1);
        // Drops the lines from set-up and the first frame, leaving the shutdown hooks alone to be
        // compared.
        journal.clear();
    }
    EXPECT_EQ(Subsystems::Find<Runtime>(), nullptr);
    EXPECT_EQ(Subsystems::Find<SceneManager>(), nullptr);
    EXPECT_EQ(Subsystems::Find<RoutineScheduler>(), nullptr);
    EXPECT_EQ(Subsystems::Find<TweenManager>(), nullptr);
    EXPECT_EQ(live, 0);
    // Objects of the ordinary scene go before those moved to the persistent one, and each gets
    // OnDisable ahead of OnDestroy.
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
}

}  // namespace
}  // namespace eng::test
