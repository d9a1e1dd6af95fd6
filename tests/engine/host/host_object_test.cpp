// Host objects and static fields over the bridge, the stand-in's platform answers (the activity, its vibrator,
// the platform version) and the device vibration that uses them.
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/host/device_vibration.h"
#include "engine/host/host_class.h"
#include "engine/host/host_object.h"
#include "engine/host/host_stand_in.h"
#include "tests/engine/engine_test.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

class HostObjectTest : public ::testing::Test {
protected:
    HostObjectTest() : m_host(HostStandInScript{"app.Bridge", {}, {}, 26}) {
        m_binding = Subsystems::Provide<HostBridge>(m_host);
    }

    HostStandIn m_host;
    Subsystems::Binding m_binding;
};

TEST_F(HostObjectTest, TheStandInAnswersThePlatformVersionAndRefusesOtherFields) {
    EXPECT_EQ(HostClass::Find("android.os.Build$VERSION").GetStaticInt("SDK_INT"), 26);
    // Three refusals, each for a different reason: an unknown field on the right class, the right
    // field on the wrong class, and an object field asked of a class that does not hold it.
    EXPECT_THROW((void)HostClass::Find("android.os.Build$VERSION").GetStaticInt("RELEASE"), HostError);
    EXPECT_THROW((void)HostClass::Find("app.Bridge").GetStaticInt("SDK_INT"), HostError);
    EXPECT_THROW((void)HostClass::Find("app.Bridge").GetStaticObject("currentActivity"), HostError);
}

TEST_F(HostObjectTest, TheActivityGivesItsVibratorAndEachCallIsRecordedOnItsObjectsClass) {
    std::vector<std::string> trace;
    // The listener captures `trace` by reference, so `trace` has to be declared before it and
    // outlive it.
    Connection listener = Trace::AddListener([&](const std::string& line) { trace.push_back(line); });
    {
        // The inner scope ends both handles before the count is read again, so the drop from 2 to
        // 0 comes from their destructors alone.
        const HostObject activity = HostObject::CurrentActivity();
        ASSERT_TRUE(activity);
        const HostObject vibrator = activity.CallObject("getSystemService", {std::string("vibrator")});
        ASSERT_TRUE(vibrator);
        vibrator.Call("vibrate", {std::int64_t{250}});
        EXPECT_FALSE(activity.CallObject("getSystemService", {std::string("camera")}));
        EXPECT_EQ(m_host.LiveObjects(), 2u);
    }
    EXPECT_EQ(m_host.LiveObjects(), 0u) << "each handle releases its object";

    // The three calls are getSystemService, vibrate and getSystemService again. Fetching the
    // current activity is not recorded as a call.
    ASSERT_EQ(m_host.Calls().size(), 3u);
    EXPECT_EQ(m_host.Calls()[0].on, HostStandIn::kActivityClass);
    EXPECT_EQ(std::get<std::string>(m_host.Calls()[0].args[0]), "vibrator");
    const HostStandIn::Call& vibrate = m_host.Calls()[1];
    EXPECT_EQ(vibrate.method, "vibrate");
    EXPECT_EQ(vibrate.on, HostStandIn::kVibratorClass);
    // std::get throws if the argument was stored as another type, so this also pins that durations
    // travel as 64-bit integers.
    EXPECT_EQ(std::get<std::int64_t>(vibrate.args.at(0)), 250);
    // The trace has one JSON line for each recorded call in the same order, so index 1 is the
    // vibrate call in both lists.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(trace[1])["method"], "vibrate");
}

TEST_F(HostObjectTest, AHandleReleasesOnceWhereverItIsMovedAndCallsFailWithoutAnObject) {
    HostObject first = HostObject::CurrentActivity();
    HostObject second = HostObject::CurrentActivity();
    EXPECT_EQ(m_host.LiveObjects(), 2u);
    // Moving passes the object on without releasing it: two objects are still live, now held by
    // `moved` and `second`.
    HostObject moved(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): a moved-from handle is empty by contract
    EXPECT_THROW(first.Call("finish"), HostError);
    moved = std::move(second);  // the activity `moved` held goes back
    EXPECT_EQ(m_host.LiveObjects(), 1u);
    // Assigning an empty handle is the way to release early; the count goes from 1 to 0 here, not
    // at the end of the test.
    moved = HostObject();
    EXPECT_EQ(m_host.LiveObjects(), 0u);
    EXPECT_THROW(HostObject().CallObject("getSystemService", {std::string("vibrator")}), HostError);
}

TEST_F(HostObjectTest, AnObjectOutlivingItsBridgeFailsItsCallsAndReleasesNothing) {
    HostObject activity = HostObject::CurrentActivity();
    m_binding.Reset();
    EXPECT_THROW(activity.Call("finish"), HostError);
    activity = HostObject();
    EXPECT_EQ(m_host.LiveObjects(), 1u) << "a bridge that has gone is not called";
}

TEST_F(HostObjectTest, TheDeviceVibratesThroughTheActivitysVibratorAndLeavesNoObjectBehind) {
    DeviceVibration::Vibrate();
    const std::vector<HostStandIn::Call> vibrations = m_host.CallsOf("vibrate");
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(vibrations[0].args.at(0)), DeviceVibration::kDefaultMilliseconds);
    // Vibrate fetches the activity and then its vibrator, and both handles must be gone by the
    // time it returns.
    EXPECT_EQ(m_host.LiveObjects(), 0u);
}

TEST(DeviceVibrationTest, WithoutAHostNothingHappensAndNothingIsLogged) {
    LogCapture log;
    // A bridge left bound by another test would make the rest meaningless, so the test stops here
    // if there is one.
    ASSERT_EQ(HostBridge::Current(), nullptr);
    DeviceVibration::Vibrate();
    EXPECT_EQ(log.Text(), "");
    // The quiet outcome belongs to DeviceVibration; asking for the activity directly without a
    // bridge still throws.
    EXPECT_THROW((void)HostObject::CurrentActivity(), HostError);
}

TEST(DeviceVibrationTest, AHostWithoutTheActivityIsAWarningNotAFailure) {
    // A bridge of the base kind: classes, but no static fields or objects.
    class ClassesOnly : public HostBridge {
    public:
        // Claiming to have every class means the vibration cannot stop at a missing class; it gets
        // as far as reading the activity field, which the warning then names.
        bool HasClass(std::string_view) const override { return true; }
        std::string CallStatic(std::string_view, std::string_view, std::span<const HostValue>) override { return {}; }
    } host;
    Subsystems::Binding binding = Subsystems::Provide<HostBridge>(host);
    LogCapture log;
    DeviceVibration::Vibrate();
    EXPECT_TRUE(log.HasLine({"No vibration", "currentActivity"}, LogLevel::Warn)) << log.Text();
}

}  // namespace
}  // namespace eng::test
