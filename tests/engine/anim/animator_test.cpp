// The animator playing controllers built in the tests: parameters, conditions and transitions, triggers,
// normalised time, clips on descendants, blends, cross-fades, root motion and enabling.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    auto parsed = AnimatorController::Parse(json, "test.controller.json");
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return parsed.Ok() ? parsed.Value() : nullptr;
}

// Two states joined both ways: "A" (2 s, loops, moves "Arm" along x from 0 to 2 and turns it 90 degrees about
// y) and "B" (1 s, holds "Arm" at y = 5), with every kind of parameter.
const char* kTwoStates = R"({
  "parameters": [
    {"name": "Speed", "type": "Float", "default": 0.5},
    {"name": "Go", "type": "Bool"},
    {"name": "Back", "type": "Trigger"}
  ],
  "clips": [
    {"name": "ClipA", "length": 2, "loop": true, "curves": [
      {"path": "Arm", "position": [[0, 0, 0, 0], [2, 2, 0, 0]], "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}]},
    {"name": "ClipB", "length": 1, "curves": [{"path": "Arm", "position": [[0, 0, 5, 0]]}]}
  ],
  "layers": [{"name": "Base", "defaultState": "A",
    "states": [{"name": "A", "clip": "ClipA"}, {"name": "B", "clip": "ClipB"}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]},
      {"from": "B", "to": "A", "conditions": [{"parameter": "Back", "mode": "If"}]}
    ]}]
})";

class AnimatorTest : public SceneTest {
protected:
    AnimatorTest() {
        m_model = Make("Model");
        m_arm = Make("Arm", m_model);
        m_animator = m_model->AddComponent<Animator>();
    }

    Animator& Use(const std::string& json) {
        m_animator->SetControllerAsset(Controller(json));
        return *m_animator;
    }

    SceneObject* m_model;
    SceneObject* m_arm;
    Animator* m_animator;
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepTheirKinds) {
    Animator& a = Use(kTwoStates);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(a.GetBool("Go"));
    EXPECT_FALSE(a.GetTrigger("Back"));

    a.SetFloat("Speed", 3.0f);
    a.SetBool("Go", true);
    a.SetTrigger("Back");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 3.0f);
    EXPECT_TRUE(a.GetBool("Go"));
    EXPECT_TRUE(a.GetTrigger("Back"));
    a.ResetTrigger("Back");
    EXPECT_FALSE(a.GetTrigger("Back"));

    // A name of the wrong kind, or none at all, changes nothing and is reported once per name.
    a.SetBool("Speed", true);
    a.SetBool("Speed", false);
    a.SetFloat("Missing", 1.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 3.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 2);
    EXPECT_TRUE(m_log.HasLine({"Model", "bool", "\"Speed\""}, LogLevel::Warn));
    EXPECT_TRUE(m_log.HasLine({"Model", "float", "\"Missing\""}, LogLevel::Warn));

    // A new controller starts again from its defaults.
    a.SetControllerAsset(Controller(kTwoStates));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(a.GetBool("Go"));
}

TEST_F(AnimatorTest, WithoutAControllerParametersReadAsDefaultsAndNoStatePlays) {
    m_animator->SetFloat("Blend", 1.0f);
    EXPECT_FLOAT_EQ(m_animator->GetFloat("Blend"), 0.0f);
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).name, "");
    EXPECT_EQ(m_animator->LayerCount(), 0);
    Tick(3);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0, 0, 0});
}

TEST_F(AnimatorTest, ClipsPoseDescendantsByPathWithInterpolatedKeys) {
    Use(kTwoStates);
    Tick(30);  // 0.5 s into the 2 s clip
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0.5f, 0, 0});
    ExpectSameRotation(m_arm->GetTransform()->LocalRotation(), EulerToQuaternion({0, 22.5f, 0}));
    const AnimatorStateInfo info = m_animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("A"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    // The loop folds the pose back while normalised time keeps counting plays.
    Tick(120);
    EXPECT_NEAR(m_animator->GetCurrentStateInfo(0).normalizedTime, 1.25f, 1e-3f);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0.5f, 0, 0}, 1e-3f);
}

TEST_F(AnimatorTest, ATransitionFiresInTheFrameItsConditionIsSetAndStartsTheStateAtZero) {
    Use(kTwoStates);
    Tick(10);
    AddRecorder(Make("Driver"), "driver",
                [this](Recorder& r) { r.onUpdate = [this] { m_animator->SetBool("Go", true); }; });
    Tick(1);
    const AnimatorStateInfo info = m_animator->GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "B");
    EXPECT_NEAR(info.normalizedTime, kFrame, 1e-5f);  // one frame of the 1 s clip
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0, 5, 0});
}

// Each condition mode against values on both sides of it.
TEST_F(AnimatorTest, ConditionModesDecideWhetherATransitionFires) {
    struct Case {
        const char* condition;
        const char* setup;  // which parameter to set, by name
        float value;
        bool fires;
    };
    const Case cases[] = {
        {R"({"parameter": "F", "mode": "Greater", "threshold": 0.5})", "F", 0.6f, true},
        {R"({"parameter": "F", "mode": "Greater", "threshold": 0.5})", "F", 0.5f, false},
        {R"({"parameter": "F", "mode": "Less", "threshold": 0.5})", "F", 0.4f, true},
        {R"({"parameter": "F", "mode": "Less", "threshold": 0.5})", "F", 0.5f, false},
        {R"({"parameter": "B", "mode": "If"})", "B", 1.0f, true},
        {R"({"parameter": "B", "mode": "If"})", "B", 0.0f, false},
        {R"({"parameter": "B", "mode": "IfNot"})", "B", 0.0f, true},
        {R"({"parameter": "B", "mode": "IfNot"})", "B", 1.0f, false},
        {R"({"parameter": "T", "mode": "If"})", "T", 1.0f, true},
        {R"({"parameter": "T", "mode": "If"})", "T", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " with " + c.setup + " = " + std::to_string(c.value));
        Animator& a = Use(std::string(R"({
          "parameters": [{"name": "F", "type": "Float"}, {"name": "B", "type": "Bool"}, {"name": "T", "type": "Trigger"}],
          "clips": [{"name": "C", "length": 1, "loop": true}],
          "layers": [{"name": "L", "states": [{"name": "S0", "clip": "C"}, {"name": "S1", "clip": "C"}],
            "transitions": [{"from": "S0", "to": "S1", "conditions": [)") +
                          c.condition + "]}]}]}");
        const std::string name = c.setup;
        if (name == "F") a.SetFloat(name, c.value);
        if (name == "B") a.SetBool(name, c.value != 0.0f);
        if (name == "T" && c.value != 0.0f) a.SetTrigger(name);
        a.Advance(kFrame);
        EXPECT_EQ(a.GetCurrentStateInfo(0).name, c.fires ? "S1" : "S0");
    }
}

TEST_F(AnimatorTest, ExitTimesWaitForTheSourceStateAndAnyStateNeverReentersItself) {
    Animator& a = Use(R"({
      "parameters": [{"name": "Hit", "type": "Bool"}],
      "clips": [{"name": "Once", "length": 0.5}, {"name": "Loop", "length": 1, "loop": true}],
      "layers": [{"name": "L", "defaultState": "Intro",
        "states": [{"name": "Intro", "clip": "Once"}, {"name": "Idle", "clip": "Loop"}, {"name": "Hurt", "clip": "Loop"}],
        "transitions": [
          {"from": "Intro", "to": "Idle", "exitTime": 1},
          {"from": "*", "to": "Hurt", "conditions": [{"parameter": "Hit", "mode": "If"}]},
          {"from": "Hurt", "to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Hit", "mode": "IfNot"}]}
        ]}]
    })");
    // The 0.5 s intro reaches normalised time 1 after 30 frames; the transition fires at the next frame.
    for (int i = 0; i < 30; ++i) a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Intro");
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Idle");

    a.SetBool("Hit", true);
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Hurt");
    for (int i = 0; i < 10; ++i) a.Advance(kFrame);
    // "*" does not restart the state it leads to, so time runs on.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 11 * kFrame, 1e-4f);

    // The condition holds, but the exit time (half of the 1 s loop) has not come yet.
    a.SetBool("Hit", false);
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Hurt");
    for (int i = 0; i < 20; ++i) a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Idle");
}

TEST_F(AnimatorTest, ATriggerServesOneTransitionAndStaysSetUntilOneUsesIt) {
    Animator& a = Use(R"({
      "parameters": [{"name": "Next", "type": "Trigger"}],
      "clips": [{"name": "C", "length": 1, "loop": true}],
      "layers": [{"name": "L", "states": [{"name": "S0", "clip": "C"}, {"name": "S1", "clip": "C"}, {"name": "S2", "clip": "C"}],
        "transitions": [
          {"from": "S0", "to": "S1", "exitTime": 0.5, "conditions": [{"parameter": "Next", "mode": "If"}]},
          {"from": "S1", "to": "S2", "conditions": [{"parameter": "Next", "mode": "If"}]}
        ]}]
    })");
    a.SetTrigger("Next");
    // The trigger waits (unused) through the exit time of S0's transition.
    for (int i = 0; i < 30; ++i) a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "S0");
    EXPECT_TRUE(a.GetTrigger("Next"));
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "S1");
    EXPECT_FALSE(a.GetTrigger("Next"));
    // Consumed: S1's transition on the same trigger does not fire on it.
    for (int i = 0; i < 5; ++i) a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "S1");

    // A reset trigger fires nothing.
    a.SetTrigger("Next");
    a.ResetTrigger("Next");
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "S1");
    a.SetTrigger("Next");
    a.Advance(kFrame);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "S2");
}

TEST_F(AnimatorTest, NormalisedTimeFollowsTheStateSpeedAndTheBlendedLength) {
    Animator& a = Use(R"({
      "parameters": [{"name": "Mix", "type": "Float"}, {"name": "Fast", "type": "Bool"}],
      "clips": [{"name": "Short", "length": 1, "loop": true, "curves": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
                {"name": "Long", "length": 3, "loop": true, "curves": [{"path": "Arm", "position": [[0, 4, 0, 0], [3, 4, 0, 0]]}]}],
      "layers": [{"name": "L", "states": [
          {"name": "Mixed", "blend": {"parameter": "Mix", "motions": [{"clip": "Short", "threshold": 0}, {"clip": "Long", "threshold": 1}]}},
          {"name": "Double", "clip": "Short", "speed": 2}],
        "transitions": [{"from": "Mixed", "to": "Double", "conditions": [{"parameter": "Fast", "mode": "If"}]}]}]
    })");
    a.SetFloat("Mix", 0.25f);
    for (int i = 0; i < 60; ++i) a.Advance(kFrame);
    // Blended length 0.75 * 1 + 0.25 * 3 = 1.5 s; one second is two thirds of a play.
    AnimatorStateInfo info = a.GetCurrentStateInfo(0);
    EXPECT_NEAR(info.length, 1.5f, 1e-5f);
    EXPECT_NEAR(info.normalizedTime, 2.0f / 3.0f, 1e-4f);
    // Positions mix by weight: 0.75 * 0 + 0.25 * 4.
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {1, 0, 0});

    a.SetFloat("Mix", 5.0f);  // past the last threshold: the last motion alone
    a.Advance(kFrame);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {4, 0, 0});

    a.SetBool("Fast", true);
    for (int i = 0; i < 15; ++i) a.Advance(kFrame);
    info = a.GetCurrentStateInfo(0);
    EXPECT_EQ(info.name, "Double");
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);  // a quarter second at double speed over 1 s
}

TEST_F(AnimatorTest, ACrossFadeMixesTheTwoStatesOverItsDuration) {
    Animator& a = Use(R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "clips": [{"name": "Low", "length": 1, "loop": true, "curves": [{"path": "Arm", "position": [[0, 0, 0, 0]], "rotation": [[0, 0, 0, 0]]}]},
                {"name": "High", "length": 1, "loop": true, "curves": [{"path": "Arm", "position": [[0, 0, 2, 0]], "rotation": [[0, 0, 90, 0]]}]}],
      "layers": [{"name": "L", "states": [{"name": "Low", "clip": "Low"}, {"name": "High", "clip": "High"}],
        "transitions": [{"from": "Low", "to": "High", "duration": 0.2, "conditions": [{"parameter": "Go", "mode": "If"}]}]}]
    })");
    a.Advance(kFrame);
    a.SetBool("Go", true);
    for (int i = 0; i < 6; ++i) a.Advance(kFrame);  // 0.1 s of the 0.2 s fade
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "High");
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0, 1, 0}, 1e-3f);
    ExpectSameRotation(m_arm->GetTransform()->LocalRotation(), EulerToQuaternion({0, 45, 0}));
    for (int i = 0; i < 6; ++i) a.Advance(kFrame);
    EXPECT_FALSE(a.IsInTransition(0));
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0, 2, 0});
}

// "Lift": 1.5 units up per 1 s play, looping; "Step": 2 units forward once, over 0.5 s.
const char* kRootMotion = R"({
  "parameters": [{"name": "Step", "type": "Trigger"}],
  "clips": [{"name": "Lift", "length": 1, "loop": true, "rootMotion": [[0, 0, 0, 0], [1, 0, 1.5, 0]]},
            {"name": "Step", "length": 0.5, "rootMotion": [[0, 0, 0, 0], [0.5, 0, 0, 2]]}],
  "layers": [{"name": "L", "states": [{"name": "Lift", "clip": "Lift"}, {"name": "Step", "clip": "Step"}],
    "transitions": [{"from": "Lift", "to": "Step", "conditions": [{"parameter": "Step", "mode": "If"}]}]}]
})";

TEST_F(AnimatorTest, RootMotionAddsEachFramesTravelToTheModelsLocalPosition) {
    Animator& a = Use(kRootMotion);
    a.SetApplyRootMotion(true);
    m_model->GetTransform()->SetLocalPosition({3, 0, 0});
    // An owner that takes the offset over every frame sees one frame's travel each time, across the loop.
    Vector3 taken{0, 0, 0};
    for (int i = 0; i < 90; ++i) {
        a.Advance(kFrame);
        const Vector3 offset = m_model->GetTransform()->LocalPosition() - Vector3{3, 0, 0};
        EXPECT_NEAR(offset.y, 1.5f * kFrame, 1e-4f) << "frame " << i;
        taken += offset;
        m_model->GetTransform()->SetLocalPosition({3, 0, 0});
    }
    EXPECT_NEAR(taken.y, 2.25f, 1e-3f);

    // The travel is along the model's own axes; a clip that does not loop stops moving at its end.
    m_model->GetTransform()->SetLocalRotation(EulerToQuaternion({0, 90, 0}));
    a.SetTrigger("Step");
    for (int i = 0; i < 60; ++i) a.Advance(kFrame);
    ExpectNear(m_model->GetTransform()->LocalPosition(), {5, 0, 0}, 1e-3f);
}

// A state that has looped for a day still poses and moves by each frame's share, not by the rounding of its clock.
TEST_F(AnimatorTest, ALongRunningLoopKeepsItsPoseAndRootMotionFine) {
    Animator& lift = Use(kRootMotion);
    lift.SetApplyRootMotion(true);
    lift.Advance(100000.25f);
    EXPECT_NEAR(lift.GetCurrentStateInfo(0).normalizedTime, 100000.25f, 0.01f);
    for (int i = 0; i < 60; ++i) {
        m_model->GetTransform()->SetLocalPosition({0, 0, 0});
        lift.Advance(kFrame);
        EXPECT_NEAR(m_model->GetTransform()->LocalPosition().y, 1.5f * kFrame, 1e-5f) << "frame " << i;
    }

    Use(kTwoStates).Advance(200001.0f);  // normalised 100000.5: ClipA half way, the arm at x = 1
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {1, 0, 0}, 1e-3f);
    for (int i = 1; i < 60; ++i) {  // up to the end of the play, where the loop starts over
        m_animator->Advance(kFrame);
        EXPECT_NEAR(m_arm->GetTransform()->LocalPosition().x, 1.0f + i * kFrame, 1e-4f) << "frame " << i;
    }
}

TEST_F(AnimatorTest, WithoutRootMotionTheModelStaysPut) {
    Animator& a = Use(kRootMotion);
    ASSERT_FALSE(a.ApplyRootMotion());
    for (int i = 0; i < 30; ++i) a.Advance(kFrame);
    ExpectNear(m_model->GetTransform()->LocalPosition(), {0, 0, 0});
}

TEST_F(AnimatorTest, ADisabledAnimatorIsFrozenAndGoesOnWhenEnabledAgain) {
    Use(kTwoStates);
    Tick(30);
    const Vector3 pose = m_arm->GetTransform()->LocalPosition();
    m_animator->SetEnabled(false);
    m_animator->SetBool("Go", true);
    Tick(30);
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).name, "A");
    EXPECT_NEAR(m_animator->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), pose);

    // An inactive object freezes it too.
    m_animator->SetEnabled(true);
    m_model->SetActive(false);
    Tick(5);
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).name, "A");

    m_model->SetActive(true);
    Tick(1);
    EXPECT_EQ(m_animator->GetCurrentStateInfo(0).name, "B");
}

TEST_F(AnimatorTest, LayersKeepTheirOwnStatesAndALaterLayerOverridesWhatItAnimates) {
    Make("Leg", m_model);
    Animator& a = Use(R"({
      "parameters": [{"name": "Wave", "type": "Bool"}],
      "clips": [{"name": "Stand", "length": 1, "loop": true, "curves": [
                   {"path": "Arm", "position": [[0, 1, 0, 0]]}, {"path": "Leg", "position": [[0, 0, -1, 0]]}]},
                {"name": "Wave", "length": 1, "loop": true, "curves": [{"path": "Arm", "position": [[0, 0, 3, 0]]}]},
                {"name": "Rest", "length": 2, "loop": true}],
      "layers": [{"name": "Body", "states": [{"name": "Stand", "clip": "Stand"}]},
                 {"name": "Arms", "states": [{"name": "Rest", "clip": "Rest"}, {"name": "Wave", "clip": "Wave"}],
                  "transitions": [{"from": "Rest", "to": "Wave", "conditions": [{"parameter": "Wave", "mode": "If"}]}]}]
    })");
    a.Advance(kFrame);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {1, 0, 0});
    a.SetBool("Wave", true);
    a.Advance(kFrame);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {0, 3, 0});
    ExpectNear(m_model->Find("Leg")->GetTransform()->LocalPosition(), {0, -1, 0});
    EXPECT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "Stand");
    EXPECT_EQ(a.GetCurrentStateInfo(1).name, "Wave");
    EXPECT_EQ(a.GetCurrentStateInfo(2).name, "");
}

TEST_F(AnimatorTest, APathTheModelLacksIsReportedOnceAndSkipped) {
    Animator& a = Use(R"({
      "clips": [{"name": "C", "length": 1, "loop": true, "curves": [
         {"path": "Nowhere/Hand", "position": [[0, 1, 1, 1]]}, {"path": "Arm", "position": [[0, 7, 0, 0]]}]}],
      "layers": [{"name": "L", "states": [{"name": "S", "clip": "C"}]}]
    })");
    a.Advance(kFrame);
    a.Advance(kFrame);
    ExpectNear(m_arm->GetTransform()->LocalPosition(), {7, 0, 0});
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 1);
    EXPECT_TRUE(m_log.HasLine({"Model", "Nowhere/Hand"}, LogLevel::Warn));
}

}  // namespace
}  // namespace eng::test
