#include "engine/core/runtime.h"

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "tests/engine/scene_fixture.h"
#include "tests/engine/engine_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng::test {
namespace {

using Phase = Runtime::Phase;
using RuntimeTest = SceneTest;

class DestroyNote : public Component {
public:
    explicit DestroyNote(Journal& journal) : m_journal(journal) {}

protected:
    void OnDestroy() override { m_journal.push_back("victim.OnDestroy"); }

private:
    Journal& m_journal;
};

Routine EveryFrame(Journal& journal) {
    for (;;) {
        co_await NextFrame{};
        journal.push_back("next frame");
    }
}

Routine EveryEndOfFrame(Journal& journal) {
    for (;;) {
        co_await EndOfFrame{};
        journal.push_back("end of frame");
    }
}

Routine WaitForever(int& live) {
    Probe probe(live);
    for (;;) co_await NextFrame{};
}

TEST_F(RuntimeTest, PhasesRunInTheFrameOrder) {
    const std::pair<Phase, const char*> phases[] = {{Phase::SceneSteps, "SceneSteps"},
                                                    {Phase::Render, "Render"},
                                                    {Phase::AfterRoutines, "AfterRoutines"},
                                                    {Phase::Network, "Network"},
                                                    {Phase::Input, "Input"}};
    for (auto [phase, name] : phases) m_runtime.AddHook(phase, [this, name = name] { m_journal.push_back(name); });
    SceneObject* victim = Make("Victim");
    victim->AddComponent<DestroyNote>(m_journal);
    AddRecorder(Make("Object"), "r", [&](Recorder& r) {
        r.onStart = [this, host = &r] {
            host->StartRoutine(EveryFrame(m_journal));
            host->StartRoutine(EveryEndOfFrame(m_journal));
        };
        r.onLateUpdate = [victim] {
            if (Time::FrameCount() == 1) Destroy(victim);
        };
    });
    TakeJournal();

    Tick(2);
    EXPECT_EQ(TakeJournal(), (Journal{
                                 // frame 0
                                 "Input", "Network", "r.Start", "r.Update", "AfterRoutines", "r.LateUpdate",
                                 "Render", "end of frame", "SceneSteps",
                                 // frame 1
                                 "Input", "Network", "r.Update", "next frame", "AfterRoutines", "r.LateUpdate",
                                 "Render", "end of frame", "victim.OnDestroy", "SceneSteps",
                             }));
}

TEST_F(RuntimeTest, FrameCountCountsTicksFromZero) {
    std::vector<std::int64_t> inInput, inUpdate, inSceneSteps;
    m_runtime.AddHook(Phase::Input, [&] { inInput.push_back(Time::FrameCount()); });
    m_runtime.AddHook(Phase::SceneSteps, [&] { inSceneSteps.push_back(Time::FrameCount()); });
    AddRecorder(Make("Object"), "r",
                [&](Recorder& r) { r.onUpdate = [&] { inUpdate.push_back(Time::FrameCount()); }; });
    EXPECT_EQ(Time::FrameCount(), 0);

    Tick(3);
    const std::vector<std::int64_t> expected = {0, 1, 2};
    EXPECT_EQ(inInput, expected);
    EXPECT_EQ(inUpdate, expected);
    EXPECT_EQ(inSceneSteps, expected);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
}

TEST_F(RuntimeTest, AHookThatThrowsOrRemovesItselfDoesNotStopTheOthers) {
    m_runtime.AddHook(Phase::Render, [this] {
        m_journal.push_back("throws");
        throw std::runtime_error("bad hook");
    });
    m_runtime.AddHook(Phase::Render, [this] {
        m_journal.push_back("throws an int");
        throw 42;
    });
    int onceId = 0;
    onceId = m_runtime.AddHook(Phase::Render, [&] {
        m_journal.push_back("once");
        m_runtime.RemoveHook(onceId);
    });
    const int lastId = m_runtime.AddHook(Phase::Render, [this] { m_journal.push_back("last"); });

    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int", "once", "last"}));
    EXPECT_TRUE(m_log.Contains("bad hook", LogLevel::Error)) << m_log.Text();
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int", "last"}));
    m_runtime.RemoveHook(lastId);
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"throws", "throws an int"}));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 6);
}

class RuntimeShutdownTest : public eng::test::EngineTest {};

TEST_F(RuntimeShutdownTest, DestroysEveryObjectAndStopsEveryRoutine) {
    Journal journal;
    int live = 0;
    LogCapture quiet;
    {
        Runtime runtime;
        EXPECT_EQ(Runtime::Current(), &runtime);
        runtime.Scenes().CreateScene("Level");
        Recorder* r = SceneObject::Create("Object")->AddComponent<Recorder>(journal, "r");
        SceneObject* kept = SceneObject::Create("Kept");
        kept->AddComponent<Recorder>(journal, "k");
        runtime.Scenes().DontDestroyOnLoad(kept);
        r->StartRoutine(WaitForever(live));
        runtime.Tick();
        EXPECT_EQ(live, 1);
        journal.clear();
    }
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
}

}  // namespace
}  // namespace eng::test
