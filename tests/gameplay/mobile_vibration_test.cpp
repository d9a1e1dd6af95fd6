// The vibration utility over the phone host's stand-in: the player's checkpoint vibration obeys the save's
// setting, the direct calls do not, and the host queries answer the activity and the platform version.
#include "gameplay/mobile_vibration.h"
#include "engine/core/subsystems.h"
#include "engine/host/host_stand_in.h"
#include "tests/gameplay/hazard_fixture.h"

namespace {

// Runs the vibration calls against a recording host double and counts the "vibrate" calls that
// reach it. SetUp publishes the double through a binding, and TearDown or a test withdraws it by
// resetting that binding. The tests cover the direct calls, a runner reaching a checkpoint, and
// the queries with and without a host.
class MobileVibrationTest : public HazardFixture {
protected:
    void SetUp() override {
        HazardFixture::SetUp();
        m_binding = eng::Subsystems::Provide<eng::HostBridge>(m_host);
    }

    void TearDown() override {
        m_binding.Reset();
        HazardFixture::TearDown();
    }

    std::size_t Vibrations() const { return m_host.CallsOf("vibrate").size(); }

    eng::HostStandIn m_host{eng::HostStandInScript{"app.Bridge", {}, {}, 33}};
    // Declared after the host, so it is destroyed first and does not outlive what it publishes.
    eng::Subsystems::Binding m_binding;
};

TEST_F(MobileVibrationTest, OnlyTheCheckpointVibrationObeysTheSetting) {
    struct Case {
        const char* call;
        void (*vibrate)();
        bool setting;
        std::size_t vibrations;
    };
    const Case cases[] = {
        {"Vibrate, setting on", [] { MobileVibration::Vibrate(50); }, true, 1},
        {"Vibrate, setting off", [] { MobileVibration::Vibrate(50); }, false, 0},
        {"AndroidVibrate, setting off", [] { MobileVibration::AndroidVibrate(50); }, false, 1},
        {"IOSVibrate, setting off", [] { MobileVibration::IOSVibrate(); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // One host serves all the cases, so the calls of the case before must go or the counts
        // would add up.
        m_host.ClearCalls();
        SaveData::Instance().vibra = c.setting;
        c.vibrate();
        EXPECT_EQ(Vibrations(), c.vibrations);
        EXPECT_EQ(m_host.LiveObjects(), 0u);
    }
}

class CheckpointVibration : public MobileVibrationTest, public testing::WithParamInterface<bool> {};

TEST_P(CheckpointVibration, ReachingACheckpointVibratesTheDeviceOnlyWithVibrationOn) {
    const bool setting = GetParam();
    SaveData::Instance().vibra = setting;
    StartOnCheckpoints({{0, 0, 0}, {0, 0, 4}});
    // 0.8 s at 5 units a second is 4 units, from the first platform's centre to the second's.
    WalkFor(0.8f);
    ASSERT_EQ(Events("checkpoint").size(), 1u);
    EXPECT_EQ(Vibrations(), setting ? 1u : 0u);
    std::size_t traced = 0;
    for (const auto& line : Events("host_call")) traced += line["method"] == "vibrate";
    EXPECT_EQ(traced, Vibrations());
}

INSTANTIATE_TEST_SUITE_P(Setting, CheckpointVibration, testing::Bool());

TEST_F(MobileVibrationTest, TheHostGivesItsActivityAndItsPlatformVersion) {
    EXPECT_EQ(MobileVibration::GetAndroidSDKVersion(), 33);
    {
        // The block ends the handle's life, so the count of live objects can fall from 1 to 0.
        const eng::HostObject activity = MobileVibration::GetHostActivity();
        EXPECT_TRUE(activity);
        EXPECT_EQ(m_host.LiveObjects(), 1u);
    }
    EXPECT_EQ(m_host.LiveObjects(), 0u) << "released after use";

    m_binding.Reset();
    EXPECT_THROW((void)MobileVibration::GetHostActivity(), eng::HostError);
    EXPECT_THROW((void)MobileVibration::GetAndroidSDKVersion(), eng::HostError);
    // Turned on so that the setting cannot be the reason for the missing vibration.
    SaveData::Instance().vibra = true;
    MobileVibration::Vibrate(50);  // no host, no motor: nothing, and nothing thrown
    EXPECT_EQ(Vibrations(), 0u);
}

}  // namespace
