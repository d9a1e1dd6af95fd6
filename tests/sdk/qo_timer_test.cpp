/*
 * Checks when timers made through QoTimer's static calls fire, by ticking frames and comparing the
 * frame numbers their actions write to m_fired. The timers share the static record list
 * _components, the pending keys in lateChannel and one persistent scene object, TimerNode, which
 * is made with the first timer. The expected counts rest on frames of 1/60 s, so a period of 0.5 s
 * is 30 frames.
 */
#include "sdk/qo_timer.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "tests/sdk/sdk_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk_test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// Runs `onUpdate` in its Update, to act from inside a frame's updates.
class UpdateHook : public eng::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class QoTimerTest : public SdkTest {
protected:
    // An action that writes the frame it runs in under `name`.
    QoTimer::Action Note(const std::string& name) {
        // The name is captured by value because the action runs after this call has returned; the
        // captured fixture has to outlive the timer.
        return [this, name] { m_fired[name].push_back(eng::Time::FrameCount()); };
    }
    // Indexing adds an empty list for a name that has not fired, so its count is 0.
    int Count(const std::string& name) { return static_cast<int>(m_fired[name].size()); }

    static eng::SceneObject* Node() { return eng::Subsystems::Get<eng::SceneManager>().FindObject("TimerNode"); }

    std::map<std::string, std::vector<std::int64_t>> m_fired;
};

TEST_F(QoTimerTest, IdsCountFrom1001AndTheFirstTimerMakesOnePersistentNode) {
    EXPECT_EQ(Node(), nullptr) << "no node before the first timer";
    EXPECT_EQ(QoTimer::SetTimeout(1, Note("a")), 1001);
    EXPECT_EQ(QoTimer::SetInterval(1, Note("b"), 3), 1002);
    EXPECT_EQ(QoTimer::SetTimeout(1, Note("c")), 1003);
    // Clears the newest id, so that the 1004 below shows a running counter; taking the highest
    // live id plus one would give 1003 again.
    QoTimer::ClearTimer(1003);
    EXPECT_EQ(QoTimer::SetTimeout(1, Note("d")), 1004) << "ids are never reused";
    ASSERT_NE(Node(), nullptr);
    EXPECT_TRUE(QoTimer::_inited);
    eng::SceneManager& scenes = m_runtime->Scenes();
    EXPECT_EQ(Node()->GetScene(), &scenes.PersistentScene()) << "it survives scene loads";
    Tick(3);
    int nodes = 0;
    // Goes through the roots of every scene, so a second node made outside the persistent scene
    // would be counted too.
    for (eng::Scene* scene : scenes.AllScenes()) {
        for (const auto& root : scene->Roots()) nodes += root->Name() == "TimerNode" ? 1 : 0;
    }
    EXPECT_EQ(nodes, 1);
}

TEST_F(QoTimerTest, ATimerFiresOnlyInTheFramesAfterItWasMadeNeverInTheCall) {
    auto* hook = eng::SceneObject::Create("Hook")->AddComponent<UpdateHook>();
    Tick();  // the hook has started
    std::int64_t made = -1;
    hook->onUpdate = [&] {
        // The hook runs every frame; a recorded frame number doubles as the sign that the timer
        // has been made.
        if (made >= 0) return;
        made = eng::Time::FrameCount();
        QoTimer::SetTimeout(0, Note("zero"));
        EXPECT_EQ(Count("zero"), 0) << "never inside the creating call";
    };
    Tick();
    EXPECT_EQ(Count("zero"), 0) << "records made in the node's first frame tick from the next one";
    Tick(3);
    // One frame later, because this timer also created the node, whose ticking begins in the
    // following frame.
    EXPECT_THAT(m_fired["zero"], ElementsAre(made + 1));

    // With the node running, a timer made during the updates ticks in the same frame's routine step.
    std::int64_t second = -1;
    hook->onUpdate = [&] {
        if (second >= 0) return;
        second = eng::Time::FrameCount();
        QoTimer::SetTimeout(0, Note("later"));
    };
    Tick(2);
    // The same frame this time: the node is already running and its tick comes after the updates.
    EXPECT_THAT(m_fired["later"], ElementsAre(second));
}

TEST_F(QoTimerTest, AnIntervalFiresItsTimesAboutAPeriodApartThenItsRecordIsGone) {
    const int tag = QoTimer::SetInterval(0.5f, Note("i"), 3);
    // Three periods of 30 frames are over near frame 90, so the remaining frames would show an
    // unwanted fourth firing.
    Tick(200);
    ASSERT_EQ(Count("i"), 3);
    const auto& frames = m_fired["i"];
    // Adding up float frame times can reach the period a frame early or late, hence the tolerance
    // of one.
    for (std::size_t k = 1; k < frames.size(); ++k) EXPECT_NEAR(frames[k] - frames[k - 1], 30, 1);
    EXPECT_NEAR(frames[0], 30, 2);
    EXPECT_FALSE(QoTimer::GetTimer(tag));
    EXPECT_TRUE(QoTimer::_components.empty());
}

TEST_F(QoTimerTest, TimesOfZeroOrBelowFireUntilCleared) {
    for (int times : {0, -1}) {
        SCOPED_TRACE(times);
        m_fired.clear();
        const int tag = QoTimer::SetInterval(0.1f, Note("forever"), times);
        Tick(100);
        // 100 frames of 1/60 s are about 1.67 s, which holds 16 full periods of 0.1 s.
        EXPECT_NEAR(Count("forever"), 16, 1);
        ASSERT_TRUE(QoTimer::GetTimer(tag));
        QoTimer::ClearTimer(tag);
        Tick(60);
        // The count is unchanged after 60 more frames, in which a live timer would have fired
        // about ten times.
        EXPECT_NEAR(Count("forever"), 16, 1);
        EXPECT_FALSE(QoTimer::GetTimer(tag));
    }
}

TEST_F(QoTimerTest, APeriodShorterThanAFrameFiresOncePerFrameCarryingTheSurplus) {
    const int tag = QoTimer::SetInterval(0.001f, Note("fast"), -1);
    Tick(10);
    const auto& frames = m_fired["fast"];
    ASSERT_EQ(frames.size(), 10u) << "once per frame";
    for (std::size_t k = 1; k < frames.size(); ++k) EXPECT_EQ(frames[k], frames[k - 1] + 1);
    const auto record = QoTimer::GetTimer(tag);
    ASSERT_TRUE(record);
    // Each frame adds 1/60 s and its one firing takes off 0.001 s, so about 0.0157 s is left per
    // frame and 0.157 s after ten. The surplus is kept, yet it does not cause a second firing
    // within a frame.
    EXPECT_NEAR(record->tm, 10 * (1.0f / 60 - 0.001f), 1e-4f);
    EXPECT_EQ(record->life, 0.001f);
    // An endless timer is not counted down.
    EXPECT_EQ(record->count, -1);
}

TEST_F(QoTimerTest, AnActionMayMakeTimersThatTickLaterInTheSamePass) {
    QoTimer::SetTimeout(0.1f, [this] {
        m_fired["outer"].push_back(eng::Time::FrameCount());
        // Adds a record while the tick is going through the list, so the pass has to cope with the
        // list growing and still reach the new record.
        QoTimer::SetTimeout(0, Note("inner"));
    });
    Tick(20);
    ASSERT_EQ(Count("outer"), 1);
    EXPECT_EQ(m_fired["inner"], m_fired["outer"]);
}

TEST_F(QoTimerTest, ClearingDuringATickStopsThatTimerAndNoOtherMissesItsTick) {
    // Four timers that fire every frame; in frame 3 of their ticking the second clears the first and the third,
    // and the fourth clears itself in its second firing.
    std::vector<int> tags(4);
    int passes = 0;
    // The actions read the ids through a reference to tags, as the second one needs tags[2], which
    // is assigned only after its lambda is made.
    tags[0] = QoTimer::SetInterval(0, Note("a"), -1);
    tags[1] = QoTimer::SetInterval(
        0,
        [&] {
            m_fired["b"].push_back(eng::Time::FrameCount());
            if (++passes == 3) {
                QoTimer::ClearTimer(tags[0]);  // before the cursor
                QoTimer::ClearTimer(tags[2]);  // after it
            }
        },
        -1);
    tags[2] = QoTimer::SetInterval(0, Note("c"), -1);
    tags[3] = QoTimer::SetInterval(
        0,
        [&] {
            m_fired["d"].push_back(eng::Time::FrameCount());
            // The timer removes its own record while its action is still running, so the tick must
            // not depend on that record once the action returns.
            if (Count("d") == 2) QoTimer::ClearTimer(tags[3]);
        },
        -1);
    Tick(7);
    // The first timer ticks ahead of the second, so it has already fired in the third pass when it
    // is cleared there.
    EXPECT_EQ(Count("a"), 3);
    EXPECT_EQ(Count("b"), 7);
    EXPECT_EQ(Count("c"), 2) << "cleared before its turn in the third pass";
    EXPECT_EQ(Count("d"), 2);
    // The second fired in every pass: clearing the record before it did not make it skip one.
    const auto& b = m_fired["b"];
    for (std::size_t k = 1; k < b.size(); ++k) EXPECT_EQ(b[k], b[k - 1] + 1);
}

TEST_F(QoTimerTest, ClearingAnUnknownIdChangesNothing) {
    const int once = QoTimer::SetTimeout(0, Note("once"));
    const int kept = QoTimer::SetInterval(0.5f, Note("kept"), -1);
    Tick(3);
    ASSERT_EQ(Count("once"), 1);
    EXPECT_FALSE(QoTimer::GetTimer(once)) << "a one-shot that fired is no longer registered";
    // Three kinds of unknown id: one already used up, a negative one and one never given out. The
    // interval's record has to survive all of them.
    QoTimer::ClearTimer(once);
    QoTimer::ClearTimer(-1);
    QoTimer::ClearTimer(999999);
    ASSERT_EQ(QoTimer::_components.size(), 1u);
    EXPECT_EQ(QoTimer::_components[0].tag, kept);
    QoTimer::ClearTimers();
    EXPECT_TRUE(QoTimer::_components.empty());
}

TEST_F(QoTimerTest, AnActionThatThrowsIsLoggedAndEveryTimerGoesOn) {
    QoTimer::SetInterval(
        0,
        [this] {
            m_fired["thrower"].push_back(eng::Time::FrameCount());
            throw std::runtime_error("broken callback");
        },
        -1);
    QoTimer::SetInterval(0, Note("after"), -1);
    Tick(5);
    // A throw does not cancel the interval, and the timer behind it in the list still gets its
    // turn in each of the five frames.
    EXPECT_EQ(Count("thrower"), 5);
    EXPECT_EQ(Count("after"), 5);
    // 1001 is the first id given out in this test, so the error line tells which timer threw.
    EXPECT_TRUE(m_log.HasLine({"1001", "broken callback"}, eng::LogLevel::Error)) << m_log.Text();
}

TEST_F(QoTimerTest, TimersStandStillWhileTheAppIsPausedAndAResumeStartsNoSecondTick) {
    const int tag = QoTimer::SetInterval(0.1f, Note("t"), -1);
    QoTimer::SetInterval(0, Note("every"), -1);
    Tick(2);
    // A resume with no pause before it, as some platforms send at start: still one tick.
    m_runtime->Scenes().BroadcastApplicationPause(false);
    Tick(10);
    // 2 + 10 frames; a second tick started by the stray resume would push the count above 12.
    EXPECT_EQ(Count("every"), 12) << "once per frame, not twice";

    m_runtime->Scenes().BroadcastApplicationPause(true);
    const float tmAtPause = QoTimer::GetTimer(tag)->tm;
    const int firedAtPause = Count("t");
    Tick(60);
    EXPECT_EQ(Count("t"), firedAtPause);
    EXPECT_EQ(Count("every"), 12);
    // Compared for equality, since not even one frame's time may be added during the pause.
    EXPECT_EQ(QoTimer::GetTimer(tag)->tm, tmAtPause);

    m_runtime->Scenes().BroadcastApplicationPause(false);
    m_runtime->Scenes().BroadcastApplicationPause(false);
    EXPECT_EQ(Count("every"), 12) << "the tick goes on from the next frame, not inside the resume";
    Tick(60);
    // 12 + 60 frames. Had the doubled resume started two ticks, this would be 132.
    EXPECT_EQ(Count("every"), 72);
    // 60 frames at six per period of 0.1 s make ten more firings.
    EXPECT_NEAR(Count("t"), firedAtPause + 10, 1);
}

TEST_F(QoTimerTest, CallerLateSchedulesAKeyOnceUntilItFires) {
    QoTimer::CallerLate(0.1f, "refresh", Note("first"));
    QoTimer::CallerLate(0.1f, "refresh", Note("second"));
    QoTimer::CallerLate(0.1f, "other", Note("other"));
    // Three calls but two keys: while "refresh" is pending, a second call for it is dropped and
    // neither replaces the first nor waits behind it.
    EXPECT_EQ(QoTimer::lateChannel.size(), 2u);
    Tick(20);
    EXPECT_EQ(Count("first"), 1);
    EXPECT_EQ(Count("second"), 0);
    EXPECT_EQ(Count("other"), 1);
    EXPECT_TRUE(QoTimer::lateChannel.empty());

    QoTimer::CallerLate(0.1f, "refresh", Note("again"));
    Tick(20);
    EXPECT_EQ(Count("again"), 1) << "after firing, the key can be scheduled again";

    // A cleared schedule frees its key too, or the key could never be used again.
    QoTimer::CallerLate(10, "refresh", Note("cleared"));
    // The 10 s delay cannot run out within these frames, so it is the clearing, not a firing, that
    // frees the key.
    QoTimer::ClearTimers();
    QoTimer::CallerLate(0.1f, "refresh", Note("after clear"));
    Tick(20);
    EXPECT_EQ(Count("cleared"), 0);
    EXPECT_EQ(Count("after clear"), 1);
}

}  // namespace
}  // namespace sdk_test
