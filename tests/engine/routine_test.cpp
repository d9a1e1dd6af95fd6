/*
 * Checks when a routine runs, waits, resumes and ends, and what becomes of its coroutine frame.
 * Static assertions fix at compile time what co_await accepts inside a routine; the tests then
 * start small routines on components and tick the runtime. The journal shows order, recorded frame
 * numbers show timing, and the `live` counter or a shared pointer's use count shows whether frames
 * were destroyed. A start runs synchronously up to the first wait, a parent stays suspended until
 * its child is done, and stopping a suspended routine frees its locals.
 */
#include "engine/routine/routine.h"

#include "engine/core/time.h"
#include "engine/routine/routine_scheduler.h"
#include "tests/engine/scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <coroutine>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {
namespace {

using ::testing::IsEmpty;

// What a routine's co_await accepts. The promise has an await_transform, so an argument it refuses is an argument
// co_await refuses: the accepted ones prove the member is there, the refused ones that outside awaitables, which
// would keep a handle the scheduler does not know of, do not compile.
template <class A>
concept AwaitableInRoutine = requires(Routine::promise_type& promise, A&& a) {
    // Forwarding keeps the value category, so `A` tests a temporary, `A&` an lvalue and `const A&`
    // a const one. An overload set could take one of these and refuse another, which is why the
    // asserts below mix the forms.
    promise.await_transform(std::forward<A>(a));
};

// Has the three functions the language asks of an awaiter, so it is a valid operand of co_await in
// general; when the concept is false for it, the promise is what refuses it.
struct OutsideAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

static_assert(AwaitableInRoutine<NextFrame> && AwaitableInRoutine<EndOfFrame&> &&
              AwaitableInRoutine<const WaitForSeconds&> && AwaitableInRoutine<WaitUntil>);
static_assert(AwaitableInRoutine<Routine> && AwaitableInRoutine<Routine&> && AwaitableInRoutine<const Routine&>);
static_assert(AwaitableInRoutine<Completion<int>> && AwaitableInRoutine<Completion<std::string>&> &&
              AwaitableInRoutine<const Completion<>&>);
static_assert(!AwaitableInRoutine<OutsideAwaitable> && !AwaitableInRoutine<OutsideAwaitable&>);
// std::suspend_never would not hand out a handle at all and is refused too: the rule goes by type,
// not by what the awaitable does.
static_assert(!AwaitableInRoutine<std::suspend_always> && !AwaitableInRoutine<std::suspend_never>);
static_assert(!AwaitableInRoutine<CompletionSource<int>&>);  // the producer's side is not the token

Routine Steps(Journal& journal) {
    journal.push_back("first");
    co_await NextFrame{};
    journal.push_back("second");
}

// Writes label0, label1, ... one per frame, forever.
Routine Ticker(Journal& journal, std::string label, int& live) {
    Probe probe(live);
    // The loop has no exit: the routine ends by having its frame destroyed at the wait, which
    // destroys the probe and lowers `live`.
    for (int i = 0;; ++i) {
        journal.push_back(label + std::to_string(i));
        co_await NextFrame{};
    }
}

enum class Wait { NextFrame, Seconds, EndOfFrame, Until, Completion };

// -1 means not reached yet; WaitsResumeInTheirFrame ticks until `resumed` is no longer negative.
struct Frames {
    std::int64_t started = -1;
    std::int64_t resumed = -1;
};

// `token` is awaited for Wait::Completion only.
Routine WaitOnce(Wait wait, float seconds, Frames& frames, Completion<> token = {}) {
    frames.started = Time::FrameCount();
    switch (wait) {
        case Wait::NextFrame: co_await NextFrame{}; break;
        case Wait::Seconds: co_await WaitForSeconds{seconds}; break;
        case Wait::EndOfFrame: co_await EndOfFrame{}; break;
        case Wait::Until: {
            // Copied into the condition, so it stays fixed during the wait: started in frame 10,
            // the routine goes on once the frame count is 15 or more.
            const std::int64_t until = frames.started + 5;
            co_await WaitUntil{[until] { return Time::FrameCount() >= until; }};
            break;
        }
        case Wait::Completion: co_await token; break;
    }
    frames.resumed = Time::FrameCount();
}

// Awaits a chain `depth` routines deep whose last one waits once; each level notes the frame it goes on in,
// innermost first, and keeps a probe alive until it ends.
Routine Nested(int depth, Wait wait, Completion<> token, std::vector<std::int64_t>& resumed, int& live) {
    Probe probe(live);
    Frames leaf;
    // The innermost level adds two entries, one for WaitOnce and one for itself. Depth 1 thus
    // gives three (WaitOnce, level 0, level 1) and depth 3 gives five, or depth + 2. WaitOnce has
    // no probe, so `live` reaches depth + 1.
    if (depth == 0) {
        co_await WaitOnce(wait, 0.5f, leaf, token);
        resumed.push_back(leaf.resumed);
    } else {
        co_await Nested(depth - 1, wait, token, resumed, live);
    }
    resumed.push_back(Time::FrameCount());
}

Routine Instant(Journal& journal) {
    journal.push_back("instant child");
    // Makes this a coroutine although it has no wait; a parent that awaits it goes on within the
    // same step.
    co_return;
}

Routine Child(Journal& journal, int& live) {
    Probe probe(live);
    journal.push_back("child starts");
    co_await NextFrame{};
    journal.push_back("child ends");
}

Routine Parent(Journal& journal, int& live) {
    Probe probe(live);
    journal.push_back("parent starts");
    co_await Instant(journal);
    co_await Child(journal, live);
    journal.push_back("parent resumes");
    co_await NextFrame{};
    journal.push_back("parent ends");
}

Routine FailLater() {
    // The wait moves the throw out of the start and into a step run by the scheduler, so the
    // exception has to travel from the resumed child to its suspended parent.
    co_await NextFrame{};
    throw std::runtime_error("child failed");
}

Routine Catching(Journal& journal) {
    try {
        co_await FailLater();
    } catch (const std::exception& e) {
        journal.push_back(std::string("caught ") + e.what());
    }
    // The language forbids co_await inside a catch handler, so this wait comes after it. It shows
    // that the parent can still wait and resume once it has caught the exception.
    co_await NextFrame{};
    journal.push_back("after");
}

enum class Throw { AtOnce, Later, InWaitCondition };

Routine Throwing(Throw when, int& live) {
    Probe probe(live);
    if (when == Throw::AtOnce) throw std::runtime_error("thrown at once");
    if (when == Throw::InWaitCondition) {
        // `asked` lives in the coroutine frame, so the condition's reference to it stays valid
        // while the routine is suspended. The first ask returns false to let the wait begin; the
        // second one throws.
        int asked = 0;
        co_await WaitUntil{[&asked]() -> bool {
            if (++asked > 1) throw std::runtime_error("thrown by the condition");
            return false;
        }};
    }
    co_await NextFrame{};
    throw std::runtime_error("thrown later");
}

Routine StopsItself(Component& host, Journal& journal, int& live) {
    Probe probe(live);
    // The routine is running at this moment, so its frame cannot be destroyed under it. It goes on
    // to its next suspension and ends there, releasing the probe.
    host.StopAllRoutines();
    journal.push_back("runs on to its wait");
    co_await NextFrame{};
    journal.push_back("never");
}

// The shared pointer is copied into the coroutine frame, so a use_count() back at 1 tells the test
// that the frame is gone. "ran" in the journal would give away a routine that had been started.
Routine Holds(std::shared_ptr<int> token, Journal& journal) {
    journal.push_back("ran");
    co_await NextFrame{};
}

class RoutineTest : public SceneTest {
protected:
    RoutineScheduler& Routines() { return m_runtime.Routines(); }
};

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    Plain* host = Make("Host")->AddComponent<Plain>();
    {
        Routine notStarted = Steps(m_journal);
        EXPECT_THAT(m_journal, IsEmpty());  // made but not started: nothing runs
    }
    RoutineHandle handle = host->StartRoutine(Steps(m_journal));
    ASSERT_TRUE(handle);
    EXPECT_EQ(TakeJournal(), Journal{"first"});
    EXPECT_TRUE(Routines().IsRunning(handle));
    EXPECT_EQ(Routines().Count(), 1);

    Tick();
    EXPECT_EQ(TakeJournal(), Journal{"second"});
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_EQ(Routines().Count(), 0);
}

TEST_F(RoutineTest, WaitsResumeInTheirFrame) {
    struct Case {
        const char* name;
        Wait wait;
        float seconds;
        float timeScale;
        bool startInLateUpdate;
        std::int64_t framesLater;
    };
    // Started during a frame's Update (or LateUpdate), with the fixed 1/60 s step.
    const Case cases[] = {
        {"next frame", Wait::NextFrame, 0, 1, false, 1},
        {"next frame from LateUpdate", Wait::NextFrame, 0, 1, true, 1},
        {"zero seconds", Wait::Seconds, 0, 1, false, 1},
        {"exactly one step", Wait::Seconds, 1.0f / 60.0f, 1, false, 1},
        {"half a second", Wait::Seconds, 0.5f, 1, false, 30},
        {"one second", Wait::Seconds, 1, 1, false, 60},
        {"one second from LateUpdate", Wait::Seconds, 1, 1, true, 60},
        {"one second at half speed", Wait::Seconds, 1, 0.5f, false, 120},
        {"end of frame", Wait::EndOfFrame, 0, 1, false, 0},
        {"until five frames on", Wait::Until, 0, 1, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        Tick();  // the scale applies from the next frame
        Frames frames;
        bool started = false;
        SceneObject* object = Make(c.name);
        // `r` is a parameter of this setup call and has gone out of scope when the hook runs, so
        // the hook keeps the component's address in `host` instead of a reference to `r`.
        AddRecorder(object, "host", [&](Recorder& r) {
            auto start = [&, host = &r] {
                // The hook runs in each frame, and the flag lets it start just one routine.
                if (!std::exchange(started, true)) host->StartRoutine(WaitOnce(c.wait, c.seconds, frames));
            };
            (c.startInLateUpdate ? r.onLateUpdate : r.onUpdate) = start;
        });
        // 130 leaves room for the longest case, 120 frames, and keeps a wait that does not end
        // from hanging the test.
        for (int i = 0; i < 130 && frames.resumed < 0; ++i) Tick();
        ASSERT_GE(frames.started, 0);
        // At 1/60 s a frame, 0.5 s takes 30 frames and 1 s takes 60; at time scale 0.5 a frame
        // counts for 1/120 s, so one second takes 120. Zero seconds still costs one frame, while
        // an EndOfFrame wait begun in Update ends in the same frame and gives 0.
        EXPECT_EQ(frames.resumed - frames.started, c.framesLater);
        // The time scale is global state and would otherwise carry over into the teardown tick and
        // later tests.
        Time::SetTimeScale(1);
        Destroy(object);  // its hooks point at this iteration's locals
        Tick();
        TakeJournal();
    }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToCompletionFirst) {
    Plain* host = Make("Host")->AddComponent<Plain>();
    int live = 0;
    RoutineHandle handle = host->StartRoutine(Parent(m_journal, live));
    // A single StartRoutine call gets this far: Instant finishes without waiting and Child runs up
    // to its NextFrame. `live` is 2 for Parent and Child, as Instant has no probe.
    EXPECT_EQ(TakeJournal(), (Journal{"parent starts", "instant child", "child starts"}));
    EXPECT_EQ(live, 2);
    Tick();
    // The child's end resumes the parent in the same step. The parent then stops at its own
    // NextFrame, with the child's frame already freed, which leaves `live` at 1.
    EXPECT_EQ(TakeJournal(), (Journal{"child ends", "parent resumes"}));
    EXPECT_EQ(live, 1);
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"parent ends"}));
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(Routines().IsRunning(handle));

    // A child's exception comes out of the co_await in the parent.
    host->StartRoutine(Catching(m_journal));
    // The first tick makes the child throw and the parent catch; the second ends the parent's wait
    // after the handler.
    Tick(2);
    EXPECT_EQ(TakeJournal(), (Journal{"caught child failed", "after"}));

    // Stopping the parent destroys the child it waits on, locals and all.
    handle = host->StartRoutine(Parent(m_journal, live));
    EXPECT_EQ(live, 2);
    host->StopRoutine(handle);
    EXPECT_EQ(live, 0);
    TakeJournal();
    Tick(2);
    EXPECT_THAT(m_journal, IsEmpty());
}

TEST_F(RoutineTest, AChildThatWaitsKeepsItsParentsWaiting) {
    struct Case {
        const char* name;
        Wait wait;
        std::int64_t framesLater;
    };
    // The token is completed during the update three frames on.
    const Case cases[] = {
        {"next frame", Wait::NextFrame, 1},       {"half a second", Wait::Seconds, 30},
        {"end of frame", Wait::EndOfFrame, 0},    {"until five frames on", Wait::Until, 5},
        {"completion", Wait::Completion, 3},
    };
    for (const Case& c : cases) {
        for (int depth : {1, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth));
            CompletionSource<> source;
            std::vector<std::int64_t> resumed;
            int live = 0;
            std::int64_t started = -1;
            std::int64_t lastUpdateAllAlive = -1;
            SceneObject* object = Make("Host");
            AddRecorder(object, "host", [&](Recorder& r) {
                r.onUpdate = [&, host = &r] {
                    if (started < 0) {
                        started = Time::FrameCount();
                        host->StartRoutine(Nested(depth, c.wait, source.Token(), resumed, live));
                    } else if (Time::FrameCount() == started + 3) {
                        // Update comes before the routine step, so a completion made here is seen
                        // in this same frame, started + 3. In the other cases no routine awaits
                        // the token and the call has no effect on them.
                        source.Complete();
                    }
                    // Read at the end of the update, after a possible start, so that the starting
                    // frame counts too; the end-of-frame case, with 0 frames, depends on that. A
                    // count of depth + 1 means that no level has ended yet.
                    if (live == depth + 1) lastUpdateAllAlive = Time::FrameCount();
                };
            });
            // Stops ticking once there is one entry. The levels must go on within one step, so the
            // tick that brings the first entry has to bring the rest too. 40 leaves room for the
            // longest wait, 30 frames.
            for (int i = 0; i < 40 && resumed.empty(); ++i) Tick();
            // Every level went on in the frame the innermost wait ended, and none before it: all frames were
            // alive through that frame's update.
            const std::vector<std::int64_t> expected(depth + 2, started + c.framesLater);
            EXPECT_EQ(resumed, expected);
            EXPECT_EQ(lastUpdateAllAlive, started + c.framesLater);
            EXPECT_EQ(live, 0);
            Destroy(object);
            Tick();
            TakeJournal();
        }
    }
}

TEST_F(RoutineTest, StopByHandleOrAllOfAHost) {
    Plain* first = Make("First")->AddComponent<Plain>();
    Plain* second = Make("Second")->AddComponent<Plain>();
    int live = 0;
    RoutineHandle a = first->StartRoutine(Ticker(m_journal, "a", live));
    RoutineHandle b = first->StartRoutine(Ticker(m_journal, "b", live));
    RoutineHandle c = second->StartRoutine(Ticker(m_journal, "c", live));
    EXPECT_EQ(live, 3);
    EXPECT_NE(a, b);

    first->StopRoutine(a);
    EXPECT_EQ(live, 2);  // its frame went at once
    EXPECT_FALSE(Routines().IsRunning(a));
    // An ended handle, an empty one and one that StartRoutine did not give out are accepted, and
    // the other routines run on.
    first->StopRoutine(a);
    first->StopRoutine(RoutineHandle{});
    first->StopRoutine(RoutineHandle{987654});
    EXPECT_EQ(live, 2);
    Tick();
    // The entries ending in 0 were written by the starts. `a` was stopped before the tick, so
    // there is no "a1".
    EXPECT_EQ(TakeJournal(), (Journal{"a0", "b0", "c0", "b1", "c1"}));

    first->StopAllRoutines();
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(Routines().IsRunning(b));
    EXPECT_TRUE(Routines().IsRunning(c));
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"c2"}));

    // A routine that stops its own host's routines runs on to its next wait and then ends.
    Plain* third = Make("Third")->AddComponent<Plain>();
    RoutineHandle self = third->StartRoutine(StopsItself(*third, m_journal, live));
    // Already over when StartRoutine returns, because its first wait is also its end.
    EXPECT_FALSE(Routines().IsRunning(self));
    Tick(2);
    EXPECT_EQ(TakeJournal(), (Journal{"runs on to its wait", "c3", "c4"}));
    EXPECT_EQ(live, 1);
}

TEST_F(RoutineTest, ARoutineEndsWithItsHost) {
    enum class Act { DestroyComponent, DestroyObject, DestroyParent, Deactivate, DeactivateParent, Disable, Bounce };
    struct Case {
        const char* name;
        Act act;
        bool stopsAtOnce;  // false: at the end of the frame, or not at all
        bool keepsRunning;
    };
    const Case cases[] = {
        {"component destroyed", Act::DestroyComponent, false, false},
        {"object destroyed", Act::DestroyObject, false, false},
        {"parent destroyed", Act::DestroyParent, false, false},
        {"object deactivated", Act::Deactivate, true, false},
        {"parent deactivated", Act::DeactivateParent, true, false},
        {"object deactivated and reactivated", Act::Bounce, true, false},
        {"component disabled", Act::Disable, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = Make("Parent");
        SceneObject* object = Make("Host", parent);
        Ref<SceneObject> parentRef(parent);
        Plain* host = object->AddComponent<Plain>();
        int live = 0;
        RoutineHandle handle = host->StartRoutine(Ticker(m_journal, "t", live));
        // The start wrote t0 and this tick writes t1. The journal is emptied afterwards, so the
        // entries compared below begin at t2.
        Tick();
        TakeJournal();

        switch (c.act) {
            case Act::DestroyComponent: Destroy(host); break;
            case Act::DestroyObject: Destroy(object); break;
            case Act::DestroyParent: Destroy(parent); break;
            case Act::Deactivate: object->SetActive(false); break;
            case Act::DeactivateParent: parent->SetActive(false); break;
            case Act::Disable: host->SetEnabled(false); break;
            // Deactivation ends the routine on the spot, so reactivating before the next tick does
            // not bring it back.
            case Act::Bounce:
                object->SetActive(false);
                object->SetActive(true);
                break;
        }
        // Destroy is deferred to the end of the frame, so the coroutine frame still exists right
        // after it, whereas deactivation frees it at once. Disabling the component does not end
        // the routine.
        EXPECT_EQ(live, c.stopsAtOnce ? 0 : 1);
        Tick(2);
        EXPECT_EQ(Routines().IsRunning(handle), c.keepsRunning);
        EXPECT_EQ(live, c.keepsRunning ? 1 : 0);
        // A destroyed host's routine still runs in the frame of the destroy; a deactivated one not at all.
        const Journal expected = c.keepsRunning ? Journal{"t2", "t3"} : c.stopsAtOnce ? Journal{} : Journal{"t2"};
        EXPECT_EQ(TakeJournal(), expected);
        // Needed for the disabled host, whose routine is still running; in the other cases the
        // handle has already ended.
        Routines().Stop(handle);
        // The parent is gone in the DestroyParent case alone. In the others, destroying it takes
        // along whatever is left of the host.
        if (parentRef) Destroy(parentRef.Get());
        Tick();
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    struct Case {
        const char* name;
        Throw when;
        const char* logged;
    };
    const Case cases[] = {
        {"before the first wait", Throw::AtOnce, "thrown at once"},
        {"after a wait", Throw::Later, "thrown later"},
        {"in a wait condition", Throw::InWaitCondition, "thrown by the condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a message logged in an earlier case cannot satisfy the
        // check.
        LogCapture log;
        SceneObject* object = Make("Host");
        Plain* host = object->AddComponent<Plain>();
        int live = 0;
        // Shares its host with the thrower, so a gap in t0, t1, t2 would show that the exception
        // disturbed a neighbouring routine.
        RoutineHandle ticker = host->StartRoutine(Ticker(m_journal, "t", live));
        RoutineHandle thrower = host->StartRoutine(Throwing(c.when, live));
        // A throw before the first wait does not come out of StartRoutine; the call returns and
        // the routine is already over.
        EXPECT_EQ(Routines().IsRunning(thrower), c.when != Throw::AtOnce);
        // The first tick resumes the Later case into its throw. The condition throws when asked a
        // second time, which happens by the second tick at the latest.
        Tick(2);
        EXPECT_FALSE(Routines().IsRunning(thrower));
        EXPECT_TRUE(Routines().IsRunning(ticker));
        EXPECT_EQ(live, 1);  // the thrower's frame is gone
        EXPECT_EQ(TakeJournal(), (Journal{"t0", "t1", "t2"}));
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << log.Text();
        Destroy(object);
        Tick();
        TakeJournal();
    }
}

TEST_F(RoutineTest, StartRoutineWhileBeingDeactivatedIsRefused) {
    for (bool viaParent : {false, true}) {
        SCOPED_TRACE(viaParent ? "parent deactivated" : "object deactivated");
        SceneObject* parent = Make("Parent");
        SceneObject* object = Make("Host", parent);
        auto token = std::make_shared<int>(0);
        // Starts as true, so that finding false afterwards proves that OnDisable ran.
        bool activeInOnDisable = true;
        RoutineHandle started;
        AddRecorder(object, "r", [&](Recorder& r) {
            r.onDisable = [&, host = &r] {
                // The object already counts as inactive while OnDisable runs, and the StartRoutine
                // that follows is refused with an empty handle.
                activeInOnDisable = host->GetSceneObject()->ActiveInHierarchy();
                started = host->StartRoutine(Holds(token, m_journal));
            };
        });
        (viaParent ? parent : object)->SetActive(false);
        EXPECT_FALSE(activeInOnDisable);
        EXPECT_FALSE(started);
        EXPECT_EQ(token.use_count(), 1);
        EXPECT_EQ(Routines().Count(), 0);
        // The hook refers to locals of this iteration, so it is cleared before the teardown.
        object->GetComponent<Recorder>()->onDisable = nullptr;
        Destroy(parent);
        Tick();
        TakeJournal();
    }
}

TEST_F(RoutineTest, StartRoutineOnAnInactiveObjectIsRefused) {
    for (bool parentInactive : {false, true}) {
        SCOPED_TRACE(parentInactive ? "inactive parent" : "inactive object");
        SceneObject* parent = Make("Parent");
        SceneObject* object = Make("Host", parent);
        Plain* host = object->AddComponent<Plain>();
        (parentInactive ? parent : object)->SetActive(false);
        // Capturing starts after the deactivation, so the warning found below comes from the
        // refused start and not from the setup.
        LogCapture log;
        auto token = std::make_shared<int>(0);

        EXPECT_FALSE(host->StartRoutine(Holds(token, m_journal)));
        EXPECT_THAT(m_journal, IsEmpty());
        EXPECT_EQ(token.use_count(), 1);  // the refused routine's frame was destroyed
        EXPECT_EQ(Routines().Count(), 0);
        // The warning gives the host's path through its parent, which tells apart objects of the
        // same name.
        EXPECT_TRUE(log.Contains("Parent/Host", LogLevel::Warn)) << log.Text();
        Destroy(parent);
        Tick();
    }
}

}  // namespace
}  // namespace eng::test
