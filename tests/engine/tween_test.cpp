/*
 * Steps tweens frame by frame and compares their values, callbacks and handle states with
 * hand-counted frames. Making a tween only registers it and returns a handle; reads, writes and
 * callbacks happen when a frame steps it or when Kill(true) finishes it. Within a step the value
 * is written before OnUpdate and before OnComplete, so callbacks see the new value. In the scene
 * tests a tick is 1/60 s, so a tween of one second takes 60 ticks. The last two fixtures build
 * their own Runtime, to vary the frame step and to let a handle outlive it.
 */
#include "engine/tween/tweens.h"

#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/engine_test.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// A component to aim tweens at: a value the tweens change, and counts of what they did to it.
class Box : public Component {
public:
    float value = 0.0f;
    // Goes up once per tween, since the start value is sampled a single time, however many frames
    // or loops follow.
    int reads = 0;
    int writes = 0;
};

class TweenTest : public SceneTest {
protected:
    // Sets the value directly and not through a tween setter, so the counters still stand at zero.
    // Each box has its own scene object, which lets a test destroy one without touching the
    // others.
    Box* MakeBox(float value = 0.0f) {
        Box* box = Make("Box")->AddComponent<Box>();
        box->value = value;
        return box;
    }

    // Tweens the box's value, counting reads and writes.
    static Tween TweenBox(Box* box, float end, float duration) {
        // The box is both the target and a raw pointer in the two lambdas. That holds only because
        // a tween ends with its target, so the lambdas are not called once the box is gone.
        return Tweens::To<float>(
            box,
            [box] {
                ++box->reads;
                return box->value;
            },
            [box](float v) {
                ++box->writes;
                box->value = v;
            },
            end, duration);
    }
};

// Follows 0.1 to 0.7 over 60 frames. Frame 30 gives 0.1 + 0.6 * 0.5 = 0.4, and frame 59 is still
// short of the end. The last frame must give exactly 0.7, so it is compared with EXPECT_EQ and not
// with a tolerance.
TEST_F(TweenTest, LinearTweenPassesTheMidpointAndEndsExactlyOnItsLastFrame) {
    Box* box = MakeBox(0.1f);
    int updates = 0;
    int completes = 0;
    // Declared before it is assigned because the OnComplete lambda captures it by reference and
    // uses it while the tween finishes.
    Tween tween;
    tween = TweenBox(box, 0.7f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
        EXPECT_EQ(box->value, 0.7f) << "the end value is written before OnComplete";
        EXPECT_TRUE(tween.IsComplete());
        tween.Kill(true);  // already complete: no second OnComplete
    });
    EXPECT_EQ(box->reads + box->writes + updates + completes, 0) << "making a tween calls nothing";
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(), 1);

    Tick(30);
    EXPECT_NEAR(box->value, 0.4f, 1e-5f);
    EXPECT_EQ(box->reads, 1);
    EXPECT_EQ(updates, 30);
    // Frame 59, one short of the end: an early finish through rounding would show here.
    Tick(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(box->value, 0.7f);
    Tick();
    EXPECT_EQ(box->value, 0.7f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 60);
    EXPECT_TRUE(tween.IsComplete());
    // Complete and active exclude each other: a finished tween leaves the count, while its handle
    // still answers IsComplete.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);

    Tick(5);
    EXPECT_EQ(completes, 1);
    // Five more frames add no write, so the total stays at one write per frame of the duration.
    EXPECT_EQ(box->writes, 60);
}

// The halfway values come from the curve at 0.5 times 10: InQuad gives 0.5 * 0.5 = 0.25, so 2.5,
// and OutCubic gives 1 - 0.125 = 0.875, so 8.75. The back curves leave the range, OutBack above 10
// and InBack below 0, so an eased value must not be clamped on the way.
TEST_F(TweenTest, EasedTweensFollowTheirCurveAndStillEndExactly) {
    struct Case {
        const char* name;
        Ease ease;
        float halfway;  // the value after half the duration, from 0 to 10
    };
    const Case cases[] = {
        {"InQuad", Ease::InQuad, 2.5f},       {"OutQuad", Ease::OutQuad, 7.5f},
        {"InOutQuad", Ease::InOutQuad, 5.0f}, {"OutCubic", Ease::OutCubic, 8.75f},
        {"InOutSine", Ease::InOutSine, 5.0f}, {"OutBack", Ease::OutBack, 10.876975f},
        {"InBack", Ease::InBack, -0.876975f}, {"OutBounce", Ease::OutBounce, 7.65625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box* box = MakeBox(0.0f);
        Tween tween = TweenBox(box, 10.0f, 0.5f).SetEase(c.ease);
        // Half of 0.5 s is 15 frames; the second 15 reach the end, where even a curve that
        // overshoots must land on exactly 10.
        Tick(15);
        EXPECT_NEAR(box->value, c.halfway, 1e-4f);
        Tick(15);
        EXPECT_EQ(box->value, 10.0f);
        EXPECT_TRUE(tween.IsComplete());
    }
}

// The delay takes 30 frames and the 0.5 s of play another 30. Because the start is read at frame
// 30 and not at creation, the move to 3.0 counts: the midpoint is (3 + 5) / 2 = 4, where a start
// of 1.0 would give 3.
TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    Box* box = MakeBox(1.0f);
    int updates = 0;
    TweenBox(box, 5.0f, 0.5f).SetDelay(0.5f).OnUpdate([&] { ++updates; });

    Tick(10);
    EXPECT_EQ(box->reads + box->writes + updates, 0);
    box->value = 3.0f;  // moved by something else while the tween waits
    // Frame 29 is the last one that is wholly delay.
    Tick(19);
    EXPECT_EQ(box->writes, 0);
    EXPECT_EQ(box->value, 3.0f);

    Tick();  // the delay ends on this frame: the start value is read and written as it is
    EXPECT_EQ(box->reads, 1);
    EXPECT_EQ(box->writes, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(box->value, 3.0f);
    Tick(15);
    EXPECT_NEAR(box->value, 4.0f, 1e-4f);
    Tick(15);
    EXPECT_EQ(box->value, 5.0f);
}

// With no duration there is no fraction to compute, so the first step writes the end value and
// completes. The work still waits for a frame: -1 is a value the tween cannot produce, so it shows
// that creation wrote nothing.
TEST_F(TweenTest, AZeroDurationTweenEndsAtItsFirstStep) {
    float seen = -1.0f;
    int completes = 0;
    Tween tween = Tweens::Value(0.0f, 1.0f, 0.0f, [&](float v) { seen = v; }).OnComplete([&] { ++completes; });
    EXPECT_EQ(seen, -1.0f);
    Tick();
    EXPECT_EQ(seen, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
}

// Runs the tweens side by side on one target, each with its own variable. At the midpoint every
// component is the plain average: white to {0, 0.5, 1, 0} gives {0.5, 0.75, 1, 0.5}.
TEST_F(TweenTest, EachValueTypeReachesItsMidpointAndItsEndExactly) {
    SceneObject* host = Make("Host");
    Vector2 v2{0, 0};
    Vector3 v3{1, 2, 3};
    Color color = Color::kWhite;
    Quaternion turn = kIdentityRotation;
    // q and -q describe the same rotation but lie on opposite sides of the quaternion sphere.
    // Interpolating towards -q without flipping its sign would go the long way round and miss 45
    // degrees at the midpoint.
    Quaternion negatedTurn = kIdentityRotation;
    const Quaternion quarterTurn = AngleAxis(90, {0, 1, 0});

    Tweens::To<Vector2>(
        host, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -8}, 1.0f);
    Tweens::To<Vector3>(
        host, [&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 2, -3}, 1.0f);
    Tweens::To<Color>(
        host, [&] { return color; }, [&](Color c) { color = c; }, Color{0.0f, 0.5f, 1.0f, 0.0f}, 1.0f);
    Tweens::To<Quaternion>(
        host, [&] { return turn; }, [&](Quaternion q) { turn = q; }, quarterTurn, 1.0f);
    // The same turn written as -q: the tween still takes the short way.
    Tweens::To<Quaternion>(
        host, [&] { return negatedTurn; }, [&](Quaternion q) { negatedTurn = q; }, -quarterTurn, 1.0f);

    Tick(30);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -4.0f, 1e-4f);
    ExpectNear(v3, {2, 2, 0});
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(color.b, 1.0f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    ExpectSameRotation(turn, AngleAxis(45, {0, 1, 0}));
    ExpectSameRotation(negatedTurn, AngleAxis(45, {0, 1, 0}));

    Tick(30);
    EXPECT_EQ(v2, (Vector2{4, -8}));
    EXPECT_EQ(v3, (Vector3{3, 2, -3}));
    EXPECT_EQ(color, (Color{0.0f, 0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(turn, quarterTurn);
    EXPECT_EQ(Tweens::Count(), 0);
}

// Stops the tween after 15 of 60 frames, at 10 * 0.25 = 2.5. A plain Kill leaves that value and
// skips OnComplete; Kill(true) writes the end value, runs OnUpdate once more, which makes 16
// updates, and then counts as complete.
TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
        Box* box = MakeBox(0.0f);
        int updates = 0;
        int completes = 0;
        Tween tween = TweenBox(box, 10.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
        Tick(15);
        ASSERT_NEAR(box->value, 2.5f, 1e-4f);

        // Copies of a handle refer to the same tween, so ending it through the copy must show in
        // the original.
        Tween copy = tween;
        copy.Kill(complete);
        if (complete) {
            EXPECT_EQ(box->value, 10.0f);
        } else {
            EXPECT_NEAR(box->value, 2.5f, 1e-4f);
        }
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(updates, complete ? 16 : 15);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), complete);
        EXPECT_EQ(Tweens::Count(), 0);

        const float after = box->value;
        // Asking for completion after a plain Kill comes too late: the value stays at 2.5 and
        // OnComplete does not run.
        tween.Kill(true);  // ended already: nothing more
        Tick(60);
        EXPECT_EQ(box->value, after);
        EXPECT_EQ(completes, complete ? 1 : 0);
    }
}

// Ten frames into a delay of 60, the start has not been read yet, so Kill(true) has to read it
// before it can work out where the loops end. With an even number of yoyo plays that is the start,
// 4.0, and neither the end value 6.0 nor the 2.0 held at creation.
TEST_F(TweenTest, KillWithCompleteDuringTheDelayReadsTheStartAndEnds) {
    Box* box = MakeBox(2.0f);
    int completes = 0;
    Tween tween = TweenBox(box, 6.0f, 1.0f).SetDelay(1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Tick(10);
    box->value = 4.0f;
    tween.Kill(true);
    // Two plays there and back end where they began: at the start value read now.
    EXPECT_EQ(box->reads, 1);
    EXPECT_EQ(box->value, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
}

// Puts two tweens on one target, one on another and one on none. Killing by target must find both
// kinds, those made by To and those made by Value with a target argument, and leave the rest
// running.
TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Box* a = MakeBox(0.0f);
    Box* b = MakeBox(0.0f);
    float looseValue = 0.0f;
    int completes = 0;
    Tween a1 = TweenBox(a, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween a2 = Tweens::Value(
                   0.0f, 1.0f, 1.0f, [](float) {}, a)
                   .OnComplete([&] { ++completes; });
    Tween b1 = TweenBox(b, 20.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween loose = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { looseValue = v; });
    Tick(30);

    Tweens::KillByTarget(a);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(a->value, 5.0f, 1e-4f);
    // A null target matches nothing. If it matched tweens made without a target, this call would
    // end the loose one.
    Tweens::KillByTarget(nullptr);
    EXPECT_TRUE(loose.IsActive());
    EXPECT_EQ(Tweens::Count(), 2);

    // The second argument works like that of Kill: b jumps from 10 to 20 and its OnComplete is the
    // only one that runs.
    Tweens::KillByTarget(b, true);
    EXPECT_EQ(b->value, 20.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(b1.IsComplete());
    Tick(30);
    EXPECT_EQ(looseValue, 1.0f);
    EXPECT_NEAR(a->value, 5.0f, 1e-4f);
}

// When the target goes, its tweens end without a last write and without OnComplete. The setter
// holds a raw pointer to the box, so one call after the object is gone would touch freed memory.
TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    Box* box = MakeBox(0.0f);
    int callbacks = 0;
    int writes = 0;  // counted outside the box, which will be gone
    Tween tween = Tweens::To<float>(
                      box, [box] { return box->value; },
                      [box, &writes](float v) {
                          ++writes;
                          box->value = v;
                      },
                      10.0f, 1.0f)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; });
    Tween value = Tweens::Value(
        0.0f, 1.0f, 1.0f, [&](float) { ++callbacks; }, box);
    Tick(10);
    const int callbacksBefore = callbacks;
    const int writesBefore = writes;

    // Destruction waits for the end of the frame, so the next tick still steps both tweens once.
    // That adds one OnUpdate and one Value setter call, hence the two extra callbacks.
    Destroy(box->GetSceneObject());  // at the end of this frame
    Tick();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
    const int callbacksAtDeath = callbacks;
    EXPECT_EQ(callbacksAtDeath, callbacksBefore + 2) << "the last frame of the target still steps its tweens";

    // Runs well past the one second duration, so a tween that had only lost its handle would
    // finish here and change the counts.
    Tick(60);
    EXPECT_EQ(callbacks, callbacksAtDeath);
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_FALSE(tween.IsComplete());
    // Completion is refused as well: jumping to the end would call the setter on the destroyed
    // box.
    tween.Kill(true);
    EXPECT_EQ(callbacks, callbacksAtDeath);
}

// The first tween ends on frame 30 and its callback makes the second, which takes its first step
// on frame 31 and ends on frame 60. No frame is lost or counted twice between them. Halfway,
// OutQuad has covered 0.75 of the way from 0 to 2, which is 1.5.
TEST_F(TweenTest, ACompletedTweenCanStartTheNextAndTheChainAddsUpExactly) {
    Box* box = MakeBox(0.0f);
    Box* next = MakeBox(0.0f);
    Tween second;
    TweenBox(box, 1.0f, 0.5f).OnComplete([&] { second = TweenBox(next, 2.0f, 0.5f).SetEase(Ease::OutQuad); });

    Tick(30);
    EXPECT_EQ(box->value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(next->reads + next->writes, 0) << "a tween made in a callback waits for the next frame";
    Tick(15);
    EXPECT_NEAR(next->value, 1.5f, 1e-4f);
    Tick(14);
    EXPECT_TRUE(second.IsActive());
    Tick();
    EXPECT_EQ(next->value, 2.0f);
    EXPECT_TRUE(second.IsComplete());
}

// Ending a tween from its own OnUpdate runs the kill inside the step that called it. Kill() stops
// after the 10 writes and updates made so far; Kill(true) adds one of each, nested inside the
// tenth update.
TEST_F(TweenTest, ACallbackMayEndOrReplaceItsOwnTween) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true) from OnUpdate" : "Kill() from OnUpdate");
        Box* box = MakeBox(0.0f);
        int updates = 0;
        int completes = 0;
        Tween tween;
        tween = TweenBox(box, 10.0f, 1.0f).OnUpdate([&] {
            // The equality test is also what stops the recursion: the OnUpdate run by Kill(true)
            // raises the count to 11 and does not kill again.
            if (++updates == 10) tween.Kill(complete);
        });
        tween.OnComplete([&] { ++completes; });
        Tick(20);
        EXPECT_EQ(updates, complete ? 11 : 10);  // Kill(true) runs the last OnUpdate too
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(box->writes, complete ? 11 : 10);
        if (complete) {
            EXPECT_EQ(box->value, 10.0f);
        }
        EXPECT_EQ(tween.IsComplete(), complete);
    }

    // Replacing the running callback (with a capture big enough to live on the heap) while it runs.
    Box* box = MakeBox(0.0f);
    std::vector<std::string> calls;
    Tween tween;
    const std::string label(200, 'x');
    // The lambda reads its captured label after it has replaced itself, so the tween must keep the
    // old callback alive until it returns. The new one first runs on the next frame, so three
    // ticks give "first 200" once and "second" twice.
    tween = TweenBox(box, 1.0f, 0.5f).OnUpdate([&, label] {
        tween.OnUpdate([&calls] { calls.push_back("second"); });
        calls.push_back("first " + std::to_string(label.size()));
    });
    Tick(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 200", "second", "second"}));
}

// Tweens step in the order they were made, and each box stands at a chosen place around the
// killer. In the first frame the earlier one has written once, the victim is ended before its
// turn, and the bystander must not be skipped when its neighbor drops out.
TEST_F(TweenTest, ACallbackMayKillOthersOrClearThemAll) {
    Box* earlier = MakeBox(0.0f);
    Box* killer = MakeBox(0.0f);
    Box* victim = MakeBox(0.0f);
    Box* bystander = MakeBox(0.0f);
    Tween earlierTween = TweenBox(earlier, 1.0f, 1.0f);
    // Declared before the killer so that its callback can capture it, but assigned afterwards, so
    // that the victim's turn comes later in the frame.
    Tween victimTween;
    TweenBox(killer, 1.0f, 1.0f).OnUpdate([&] {
        earlierTween.Kill();  // stepped before the killer in this frame
        victimTween.Kill();   // not yet stepped in this frame
    });
    victimTween = TweenBox(victim, 1.0f, 1.0f);
    TweenBox(bystander, 1.0f, 1.0f);
    Tick();
    EXPECT_FALSE(earlierTween.IsActive());
    EXPECT_EQ(earlier->writes, 1);
    EXPECT_FALSE(victimTween.IsActive());
    EXPECT_EQ(victim->writes, 0);
    EXPECT_EQ(bystander->writes, 1) << "the tweens after a killed one keep their step";

    int completes = 0;
    int laterUpdates = 0;
    // Clear runs in the middle of a step, after killer and bystander have written a second time
    // and before the later tween has its turn. It ends tweens without completing them, the
    // clearing one included, so no OnComplete follows.
    Tween clearer = Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {}).OnUpdate([] { Tweens::Clear(); });
    clearer.OnComplete([&] { ++completes; });
    Tween later = Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {}).OnUpdate([&] { ++laterUpdates; });
    Tick();
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_EQ(bystander->writes, 2);
    EXPECT_FALSE(clearer.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(laterUpdates, 0);
    Tick(60);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(killer->writes, 2) << "stepped in both frames, before the clearing callback";
}

// An exception from a callback or setter is caught and logged within the step. The tween whose
// OnUpdate throws on each frame still reaches 1.0 and completes after 30 frames, and the calm one
// made after it keeps its steps.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    Box* thrower = MakeBox(0.0f);
    Box* calm = MakeBox(0.0f);
    int completes = 0;
    Tween throwing = TweenBox(thrower, 1.0f, 0.5f).OnUpdate([] { throw std::runtime_error("update went wrong"); });
    throwing.OnComplete([&] {
        ++completes;
        // Not a std::exception, so there is no message to log and the line says "unknown". The
        // count is raised before the throw, so both completions add up to 2.
        throw 42;
    });
    Tweens::Value(0.0f, 1.0f, 0.5f, [](float v) {
        // Throws only in the second half of the play, after the setter has already worked for some
        // frames.
        if (v > 0.5f) throw std::runtime_error("setter went wrong");
    });
    Tween steady = TweenBox(calm, 1.0f, 0.5f).OnComplete([&] { ++completes; });

    Tick(30);
    EXPECT_EQ(calm->value, 1.0f);
    EXPECT_TRUE(steady.IsComplete());
    EXPECT_EQ(thrower->value, 1.0f);
    EXPECT_TRUE(throwing.IsComplete());
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_TRUE(m_log.HasLine({"OnUpdate", "update went wrong"}, LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.HasLine({"OnComplete", "unknown"}, LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.HasLine({"setter", "setter went wrong"}, LogLevel::Error)) << m_log.Text();
    // The log line carries the target's instance id, which tells apart objects that share the name
    // "Box".
    EXPECT_TRUE(m_log.Contains(fmt::format("(target object {})", thrower->InstanceId()))) << m_log.Text();
}

// A play takes 30 frames. On the frame where one play ends and another follows, Restart already
// shows the start of the next, so frame 29 gives 9.6667 and frame 30 gives 0. Only the last play
// rests on its end. Yoyo runs odd plays forward and even ones back: frame 40 is ten frames into
// the way back, 10 - 3.3333 = 6.6667.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<std::pair<int, float>> checkpoints;  // (frames from the start, value), 0.5 s plays from 0 to 10
        int endFrame;
        float endValue;
    };
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {{15, 5.0f}, {29, 9.6667f}, {30, 0.0f}, {45, 5.0f}}, 60, 10.0f},
        {"yoyo twice", 2, LoopType::Yoyo, {{15, 5.0f}, {30, 10.0f}, {40, 6.6667f}, {45, 5.0f}}, 60, 0.0f},
        {"yoyo three times", 3, LoopType::Yoyo, {{30, 10.0f}, {45, 5.0f}, {60, 0.0f}, {75, 5.0f}}, 90, 10.0f},
        {"a count below one plays once", 0, LoopType::Yoyo, {{15, 5.0f}}, 30, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box* box = MakeBox(0.0f);
        int completes = 0;
        Tween tween = TweenBox(box, 10.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        int frame = 0;
        // Checkpoints count frames from the start, so only the difference to the previous one is
        // ticked; they must be listed in rising order.
        for (const auto& [at, value] : c.checkpoints) {
            Tick(at - frame);
            frame = at;
            EXPECT_NEAR(box->value, value, 1e-3f) << "at frame " << at;
        }
        Tick(c.endFrame - 1 - frame);
        EXPECT_TRUE(tween.IsActive());
        Tick();
        EXPECT_EQ(box->value, c.endValue);
        EXPECT_EQ(completes, 1);
        // Later plays reuse the start read by the first one, and OnComplete waits for the last
        // play.
        EXPECT_EQ(box->reads, 1);
    }
}

// A count of -1 has no last play, so OnComplete cannot come from stepping. A round trip is 60
// frames, which puts frame 615 a quarter into a trip, at 5 on the way up. Kill(true) still has to
// pick an end, and here it is the end value 10.
TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Box* box = MakeBox(0.0f);
    int completes = 0;
    Tween tween = TweenBox(box, 10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Tick(600 + 15);  // ten round trips and a quarter
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(box->value, 5.0f, 1e-3f);
    EXPECT_EQ(completes, 0);
    tween.Kill(true);
    EXPECT_EQ(box->value, 10.0f);
    EXPECT_EQ(completes, 1);
}

// At scale 0 only the unscaled tween advances, 30 frames to 5.0. At scale 2, 15 frames count as 30
// for the scaled one, which reaches 5.0, and as 15 for the other, which reaches 7.5.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Box* scaled = MakeBox(0.0f);
    Box* unscaled = MakeBox(0.0f);
    TweenBox(scaled, 10.0f, 1.0f);
    TweenBox(unscaled, 10.0f, 1.0f).SetUnscaledTime();

    Time::SetTimeScale(0.0f);
    Tick(30);
    EXPECT_EQ(scaled->value, 0.0f);
    EXPECT_NEAR(unscaled->value, 5.0f, 1e-4f);

    Time::SetTimeScale(2.0f);
    Tick(15);
    EXPECT_NEAR(scaled->value, 5.0f, 1e-4f);
    EXPECT_NEAR(unscaled->value, 7.5f, 1e-4f);
}

// Pausing stops the clock and not just the writes: after 15 frames, 30 paused ones and 15 more,
// the tween stands at 30 of 60 frames, which is 5.0. While paused it still counts as active.
TEST_F(TweenTest, APausedTweenKeepsItsValueAndItsClock) {
    Box* box = MakeBox(0.0f);
    int updates = 0;
    Tween tween = TweenBox(box, 10.0f, 1.0f).OnUpdate([&] { ++updates; });
    Tick(15);
    tween.Pause();
    Tick(30);
    EXPECT_NEAR(box->value, 2.5f, 1e-4f);
    EXPECT_EQ(updates, 15);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(), 1);
    tween.Play();
    Tick(15);
    EXPECT_NEAR(box->value, 5.0f, 1e-4f);
}

class TweenFrameStepTest : public eng::test::EngineTest {};

TEST_F(TweenFrameStepTest, TimesOfWholeFramesEndOnTheirLastFrameWhateverTheStep) {
    // Summed frame times round below the exact sum for some steps and counts (three 0.1 s frames make less
    // than 0.3 s in floating point); a tween of whole frames must still end on its last one.
    struct Case {
        float step;
        float delay;
        float duration;
        int frames;  // delay and duration together
    };
    const Case cases[] = {
        {0.1f, 0.0f, 0.3f, 3},
        {0.1f, 0.3f, 0.3f, 6},
        {0.02f, 0.0f, 0.1f, 5},
        {0.02f, 0.14f, 0.2f, 17},
        {1.0f / 60.0f, 0.0f, 241.0f / 60.0f, 241},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", delay " << c.delay << ", duration " << c.duration);
        // The step is given when a Runtime is built, so each case gets a fresh one, gone again
        // before the next case starts.
        Runtime runtime(TimeSettings{c.step, std::nullopt});
        float value = 0.0f;
        int writes = 0;
        Tween tween = Tweens::Value(0.0f, 1.0f, c.duration, [&](float v) {
                          value = v;
                          ++writes;
                      }).SetDelay(c.delay);
        // Rounds, because a float quotient can fall just below the whole number and a plain cast
        // would then lose a frame. For 0.14 / 0.02 this gives 7.
        const int delayFrames = static_cast<int>(std::lround(c.delay / c.step));
        for (int frame = 0; frame < delayFrames; ++frame) runtime.Tick();
        EXPECT_EQ(writes, c.delay > 0.0f ? 1 : 0) << "the start is written on the frame the delay ends";
        EXPECT_EQ(value, 0.0f);
        // Stops one frame short of the end. With 7 delay frames out of 17 it runs 9 more, and the
        // tick after the checks is the seventeenth.
        for (int frame = delayFrames; frame < c.frames - 1; ++frame) runtime.Tick();
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(value, 1.0f);
        runtime.Tick();
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(value, 1.0f);
    }
}

class TweenHandleTest : public eng::test::EngineTest {};

// Covers a handle that was never given a tween and one whose Runtime is destroyed first. In both
// states the calls do nothing, the chained setters still return a handle, and both queries answer
// false.
TEST_F(TweenHandleTest, HandlesStaySafeWithoutATweenAndAfterTheRuntimeIsGone) {
    LogCapture log;
    Tween none;
    none.SetDelay(1).SetEase(Ease::OutBack).SetLoops(2).OnUpdate([] {}).OnComplete([] {});
    none.Pause();
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsComplete());

    int calls = 0;
    Tween pending;
    {
        Runtime runtime;
        pending = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).OnComplete([&] { ++calls; });
        runtime.Tick();
        EXPECT_EQ(Tweens::Count(), 1);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pending.IsActive());
    pending.Kill(true);
    pending.OnComplete([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pending.IsComplete());
    EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace
}  // namespace eng::test
