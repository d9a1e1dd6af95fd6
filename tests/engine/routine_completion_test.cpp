/*
 * Checks how a routine that awaits a completion token goes on when the token's source completes,
 * is cancelled or goes away. Small routines write to a journal as they wait and resume, and a
 * `live` counter held up by their probes shows whether their coroutine frames still exist. The
 * tests finish a source at a chosen moment and compare the journal after the ticks that follow.
 * Finishing a source with routines waiting just records the outcome: they go on in a later routine
 * step, which runs between Update and LateUpdate.
 */
#include "engine/routine/completion.h"

#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "tests/engine/scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace eng::test {
namespace {

using ::testing::IsEmpty;

std::string Describe(const std::optional<std::string>& result) {
    return result ? "got " + *result : std::string("cancelled");
}

// The token is taken by value and so lives in the coroutine frame across the wait, while the
// journal and the counter are references that must outlive the routine. The probe is a local:
// `live` drops when the routine ends, and also when its frame is destroyed in mid-wait.
Routine AwaitText(Completion<std::string> token, Journal& journal, int& live) {
    Probe probe(live);
    journal.push_back("waits");
    std::optional<std::string> result = co_await token;
    journal.push_back(Describe(result));
}

Routine ChildAtToken(Completion<std::string> token, Journal& journal, int& live) {
    Probe probe(live);
    journal.push_back("child waits");
    std::optional<std::string> result = co_await token;
    journal.push_back("child " + Describe(result));
}

Routine RootOfToken(Completion<std::string> token, Journal& journal, int& live) {
    Probe probe(live);
    // The child belongs to this wait, so stopping the root frees the child as well. With a probe
    // in each, `live` is 2 while the token is pending.
    co_await ChildAtToken(std::move(token), journal, live);
    journal.push_back("root resumes");
}

Routine AwaitDone(Completion<> token, Journal& journal) {
    // With no value to hand over, co_await gives a bool: true for completed, false for cancelled.
    const bool completed = co_await token;
    journal.push_back(completed ? "completed" : "cancelled");
}

// Completes the token in the first routine step in which `armed` is set.
Routine CompleteWhenArmed(CompletionSource<std::string>& source, const bool& armed, Journal& journal) {
    // The condition is asked in the routine step, which puts the Complete below inside that step.
    // `armed` is captured by reference because the test sets it later.
    co_await WaitUntil{[&armed] { return armed; }};
    journal.push_back("p completes");
    source.Complete("reply");
}

// Runs `run` once, in its first LateUpdate, after that frame's routine step.
class LateHook : public Component {
public:
    std::function<void()> run;

protected:
    void LateUpdate() override {
        // `run` is emptied before the call, so later frames find nothing to do, and the local
        // `once` keeps the closure alive while it runs.
        if (auto once = std::exchange(run, nullptr)) once();
    }
};

class CompletionTest : public SceneTest {
protected:
    RoutineScheduler& Routines() { return m_runtime.Routines(); }
};

TEST_F(CompletionTest, ARootAwaitingAChildAtATokenWaitsForIt) {
    Plain* host = Make("Host")->AddComponent<Plain>();
    CompletionSource<std::string> source;
    int live = 0;
    RoutineHandle handle = host->StartRoutine(RootOfToken(source.Token(), m_journal, live));
    // Three frames pass with the token pending. "child waits" was written by StartRoutine itself,
    // so a single entry shows that neither routine was resumed early.
    Tick(3);
    EXPECT_EQ(TakeJournal(), Journal{"child waits"});
    EXPECT_EQ(live, 2);  // both frames are alive while the child waits
    EXPECT_TRUE(Routines().IsRunning(handle));

    EXPECT_TRUE(source.Complete("reply"));
    EXPECT_THAT(m_journal, IsEmpty());  // nothing runs inside the producer's call
    Tick();
    // Both end in the same step: the end of the child resumes the root at once, not a frame later.
    EXPECT_EQ(TakeJournal(), (Journal{"child got reply", "root resumes"}));
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(Routines().IsRunning(handle));
}

TEST_F(CompletionTest, AWaiterResumesInTheRoutineStepAfterTheCompletion) {
    enum class By { Update, LateUpdate, BetweenFrames, EarlierRoutine, LaterRoutine };
    struct Case {
        const char* name;
        By by;
        Journal frame;  // the token is completed in this frame (or right after it)
        Journal next;
    };
    const Journal inTheNextStep{"p.Update", "got reply", "p.LateUpdate"};
    // A completion has to be made before the routine step begins to be seen by it. Update runs
    // before the step, so its reply arrives in the same frame. The earlier routine finishes the
    // token inside the step, ahead of the waiter's turn, and the waiter still goes on in the next
    // step; the order in which the routines were started thus does not change the frame of the
    // reply.
    const Case cases[] = {
        {"in an update", By::Update, {"p.Update", "p completes", "got reply", "p.LateUpdate"}, {"p.Update", "p.LateUpdate"}},
        {"in a late update", By::LateUpdate, {"p.Update", "p.LateUpdate", "p completes"}, inTheNextStep},
        {"between frames", By::BetweenFrames, {"p.Update", "p.LateUpdate", "p completes"}, inTheNextStep},
        {"by a routine resumed before the waiter", By::EarlierRoutine, {"p.Update", "p completes", "p.LateUpdate"},
         inTheNextStep},
        {"by a routine resumed after the waiter", By::LaterRoutine, {"p.Update", "p completes", "p.LateUpdate"},
         inTheNextStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompletionSource<std::string> source;
        int live = 0;
        SceneObject* object = Make("Producer");
        Recorder* producer = AddRecorder(object, "p");
        bool armed = false;
        if (c.by == By::EarlierRoutine) producer->StartRoutine(CompleteWhenArmed(source, armed, m_journal));
        producer->StartRoutine(AwaitText(source.Token(), m_journal, live));
        if (c.by == By::LaterRoutine) producer->StartRoutine(CompleteWhenArmed(source, armed, m_journal));
        auto complete = [&] {
            m_journal.push_back("p completes");
            source.Complete("reply");
        };
        auto whenArmed = [&] {
            // The hook runs in each update while it is set; exchanging the flag makes it complete
            // the token once.
            if (std::exchange(armed, false)) complete();
        };
        if (c.by == By::Update) producer->onUpdate = whenArmed;
        if (c.by == By::LateUpdate) producer->onLateUpdate = whenArmed;
        // "waits" comes before "p.Start" because StartRoutine runs the routine up to its wait at
        // once, while Start comes with the first tick. The second frame shows the waiter staying
        // suspended.
        Tick(2);
        EXPECT_EQ(TakeJournal(), (Journal{"p.Awake", "p.OnEnable", "waits", "p.Start", "p.Update", "p.LateUpdate",
                                          "p.Update", "p.LateUpdate"}));
        armed = true;
        Tick();
        if (c.by == By::BetweenFrames) complete();
        EXPECT_EQ(TakeJournal(), c.frame);
        Tick();
        EXPECT_EQ(TakeJournal(), c.next);
        EXPECT_EQ(live, 0);
        // The hooks refer to locals of this iteration, so they are cleared before the object is
        // destroyed and the locals go out of scope.
        producer->onUpdate = producer->onLateUpdate = nullptr;
        Destroy(object);
        Tick();
        TakeJournal();
    }
}

TEST_F(CompletionTest, AFinishedTokenGoesOnAtOnce) {
    enum class Before { Completed, Cancelled, SourceDestroyed, NoSource };
    struct Case {
        const char* name;
        Before before;
        CompletionStatus status;
        const char* result;
    };
    const Case cases[] = {
        {"completed", Before::Completed, CompletionStatus::Completed, "got early"},
        {"cancelled", Before::Cancelled, CompletionStatus::Cancelled, "cancelled"},
        {"source destroyed", Before::SourceDestroyed, CompletionStatus::Cancelled, "cancelled"},
        {"default-made token", Before::NoSource, CompletionStatus::Cancelled, "cancelled"},
    };
    Plain* host = Make("Host")->AddComponent<Plain>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block below so that it outlives the source. In the "completed" case
        // the source is destroyed too, after its Complete: status and value must stay readable
        // through the token alone.
        Completion<std::string> token;
        if (c.before != Before::NoSource) {
            CompletionSource<std::string> source;
            token = source.Token();
            EXPECT_TRUE(token.Pending());
            if (c.before == Before::Completed) {
                EXPECT_TRUE(source.Complete("early"));
            } else if (c.before == Before::Cancelled) {
                EXPECT_TRUE(source.Cancel());
            }
        }
        EXPECT_EQ(token.Status(), c.status);
        EXPECT_EQ(token.Value() != nullptr, c.status == CompletionStatus::Completed);
        int live = 0;
        RoutineHandle handle = host->StartRoutine(AwaitText(token, m_journal, live));
        // It never suspended: the result is there within the start, and the routine is over.
        EXPECT_EQ(TakeJournal(), (Journal{"waits", c.result}));
        EXPECT_FALSE(Routines().IsRunning(handle));
        EXPECT_EQ(live, 0);
    }
}

TEST_F(CompletionTest, ASourceThatGoesAwayCancelsItsWaiters) {
    enum class End { Destroyed, MovedOver, Cancelled, Completed };
    struct Case {
        const char* name;
        End end;
        const char* result;
    };
    const Case cases[] = {
        {"source destroyed", End::Destroyed, "cancelled"},
        {"another source moved over it", End::MovedOver, "cancelled"},
        {"cancelled", End::Cancelled, "cancelled"},
        {"completed", End::Completed, "got first"},
    };
    Plain* host = Make("Host")->AddComponent<Plain>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that the Destroyed case can end the source while its token and
        // waiters stay.
        auto source = std::make_unique<CompletionSource<std::string>>();
        auto done = std::make_unique<CompletionSource<>>();
        Completion<std::string> token = source->Token();
        int live = 0;
        // Two routines on one token, and one on a token without a value that ends alongside.
        host->StartRoutine(AwaitText(token, m_journal, live));
        host->StartRoutine(AwaitText(token, m_journal, live));
        host->StartRoutine(AwaitDone(done->Token(), m_journal));
        Tick();
        // Three routines wait but two entries appear, as AwaitDone writes nothing before its wait.
        EXPECT_EQ(TakeJournal(), (Journal{"waits", "waits"}));
        switch (c.end) {
            case End::Destroyed:
                source.reset();
                done.reset();
                break;
            case End::MovedOver:
                *source = CompletionSource<std::string>();
                *done = CompletionSource<>();
                break;
            case End::Cancelled:
                EXPECT_TRUE(source->Cancel());
                EXPECT_TRUE(done->Cancel());
                break;
            case End::Completed:
                EXPECT_TRUE(source->Complete("first"));
                EXPECT_TRUE(done->Complete());
                break;
        }
        if (c.end == End::MovedOver) {
            // The source now there is a new one: finishing it does not reach the old token.
            EXPECT_TRUE(source->Complete("second"));
            EXPECT_EQ(token.Get(), std::nullopt);
        } else if (source) {
            // The first finish wins: later ones change nothing.
            EXPECT_FALSE(source->Complete("second"));
            EXPECT_FALSE(source->Cancel());
            EXPECT_EQ(source->Token().Get(), token.Get());
        }
        EXPECT_THAT(m_journal, IsEmpty());
        Tick();
        const std::string valueless = c.end == End::Completed ? "completed" : "cancelled";
        // Both waiters on the token get the result, so reading it must not use it up: "first" is
        // still there for the second one.
        EXPECT_EQ(TakeJournal(), (Journal{c.result, c.result, valueless}));
        EXPECT_EQ(live, 0);
        EXPECT_EQ(Routines().Count(), 0);
    }
}

TEST_F(CompletionTest, AWaiterThatIsStoppedIsNeverResumed) {
    enum class Kill { StopByHandle, StopAllRoutines, DeactivateObject, DestroyObject, DestroyScheduler };
    struct Case {
        const char* name;
        Kill kill;
        bool freedAtOnce;  // false: with the deferred destroy at the end of the frame
    };
    const Case cases[] = {
        {"stopped by handle", Kill::StopByHandle, true},
        {"all routines of the host stopped", Kill::StopAllRoutines, true},
        {"object deactivated", Kill::DeactivateObject, true},
        {"object destroyed", Kill::DestroyObject, false},
        {"scheduler destroyed", Kill::DestroyScheduler, true},
    };
    for (const Case& c : cases) {
        // With the completion made first, the waiter is already due for the next step, and the
        // kill has to prevent that resumption as well.
        for (bool completeFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (completeFirst ? ", token completed just before" : ""));
            CompletionSource<std::string> source;
            int live = 0;
            SceneObject* object = Make("Host");
            // Tells at the end whether the object still exists; in the DestroyObject case the raw
            // pointer is dead by then.
            Ref<SceneObject> objectRef(object);
            Plain* host = object->AddComponent<Plain>();
            // Used in the DestroyScheduler case alone, so that the runtime's own scheduler stays
            // in place. The routine started on it has no host.
            auto scheduler = std::make_unique<RoutineScheduler>();
            RoutineHandle handle = c.kill == Kill::DestroyScheduler
                                       ? scheduler->Start(RootOfToken(source.Token(), m_journal, live), nullptr)
                                       : host->StartRoutine(RootOfToken(source.Token(), m_journal, live));
            Tick();
            EXPECT_EQ(TakeJournal(), Journal{"child waits"});
            ASSERT_EQ(live, 2);

            // The kill comes after the frame's routine step, so a completion just before it would resume the
            // waiter in the next step, after its host died.
            int liveAfterKill = -1;
            SceneObject* killer = Make("Killer");
            killer->AddComponent<LateHook>()->run = [&] {
                if (completeFirst) source.Complete("early");
                switch (c.kill) {
                    case Kill::StopByHandle: host->StopRoutine(handle); break;
                    case Kill::StopAllRoutines: host->StopAllRoutines(); break;
                    case Kill::DeactivateObject: object->SetActive(false); break;
                    case Kill::DestroyObject: Destroy(object); break;
                    case Kill::DestroyScheduler: scheduler.reset(); break;
                }
                // Read inside the hook, directly after the kill: destroying the object leaves both
                // frames (2) until the end of the frame, while the other kills have already freed
                // them (0).
                liveAfterKill = live;
            };
            Tick();
            Destroy(killer);
            EXPECT_EQ(liveAfterKill, c.freedAtOnce ? 0 : 2);
            EXPECT_EQ(live, 0);
            // The token outlives its waiter: finishing it afterwards reaches no freed frame.
            source.Complete("late");
            // Two more frames give a wrongly resumed waiter its chance to write; neither "early"
            // nor "late" may reach the journal.
            Tick(2);
            EXPECT_FALSE(Routines().IsRunning(handle));
            EXPECT_THAT(m_journal, IsEmpty());
            if (objectRef) Destroy(object);
            Tick();
        }
    }
}

}  // namespace
}  // namespace eng::test
