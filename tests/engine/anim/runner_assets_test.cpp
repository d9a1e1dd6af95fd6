// The shipped runner assets: every skin template loads with its Animator bound to the shared controller, and
// that controller plays the sequence the runners drive (walk, jump and fall, climb, top-up, step off).
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kController = "Assets/GameMain/Res/Anim/Runner.controller.json";

class RunnerAssetsTest : public SceneTest {
protected:
    RunnerAssetsTest() { Application::SetDataPath(std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain"); }

    SceneObject* LoadSkin(int n) {
        const auto file = std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain/Res/Skin" /
                          ("Character_" + std::to_string(n) + "_Prefab.prefab");
        auto loaded = LoadTemplateFile(file);
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        if (!loaded) return nullptr;
        std::string error;
        SceneObject* skin = Instantiate(loaded.Value(), Make("Body"), &error);
        EXPECT_NE(skin, nullptr) << error;
        return skin;
    }

    // Steps the animator one frame and takes the model's offset over, as a runner's body does on the ladder.
    Vector3 StepAndTakeOffset(Animator& animator) {
        animator.Advance(kFrame);
        Transform* model = animator.GetTransform();
        const Vector3 offset = model->LocalPosition();
        model->SetLocalPosition({0, 0, 0});
        return offset;
    }
};

TEST_F(RunnerAssetsTest, EverySkinLoadsWithItsAnimatorOnTheSharedController) {
    const AnimatorController* shared = nullptr;
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE("skin " + std::to_string(n));
        SceneObject* skin = LoadSkin(n);
        ASSERT_NE(skin, nullptr);
        auto* animator = skin->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->Controller(), kController);
        EXPECT_TRUE(animator->ApplyRootMotion());
        ASSERT_NE(animator->ControllerAsset(), nullptr);
        if (shared) {
            EXPECT_EQ(animator->ControllerAsset(), shared);
        }
        shared = animator->ControllerAsset();
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Locomotion"));
        std::vector<MeshRenderer*> renderers;
        skin->GetComponentsInChildren(renderers);
        EXPECT_EQ(renderers.size(), 2u);
    }
    // Every path the controller animates is on the skins: playing them warns of nothing.
    Tick(3);
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 0) << m_log.Text();
}

TEST_F(RunnerAssetsTest, TheControllerHasTheParametersAndStatesTheRunnersUse) {
    auto controller = AnimatorController::Load(kController);
    ASSERT_TRUE(controller.Ok()) << controller.Error();
    const AnimatorController& c = *controller.Value();
    const std::pair<const char*, AnimatorParameterType> parameters[] = {{"Blend", AnimatorParameterType::Float},
                                                                        {"Def", AnimatorParameterType::Bool},
                                                                        {"Jump", AnimatorParameterType::Bool},
                                                                        {"Ladder", AnimatorParameterType::Bool},
                                                                        {"LadderEnd", AnimatorParameterType::Trigger}};
    for (const auto& [name, type] : parameters) {
        const int index = c.FindParameter(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(c.parameters[static_cast<std::size_t>(index)].type, type) << name;
    }
    EXPECT_GE(c.layers.at(0).FindState("Ladder TopUp"), 0);
}

TEST_F(RunnerAssetsTest, TheRunnerSequencePlaysThroughTheControllersStates) {
    SceneObject* skin = LoadSkin(1);
    ASSERT_NE(skin, nullptr);
    Animator& a = *skin->GetComponent<Animator>();
    auto state = [&a] { return a.GetCurrentStateInfo(0).name; };
    Transform* body = skin->Find("ModelRoot/Body")->GetTransform();

    // Idle and run blend on "Blend": running moves the body away from its idle pose.
    a.Advance(kFrame);
    const Vector3 idle = body->LocalPosition();
    a.SetFloat("Blend", 1.0f);
    for (int i = 0; i < 9; ++i) a.Advance(kFrame);
    EXPECT_EQ(state(), "Locomotion");
    EXPECT_GT(Distance(body->LocalPosition(), idle), 0.01f);

    // Jump and fall, and back on the ground.
    a.SetBool("Jump", true);
    a.SetBool("Def", false);
    a.Advance(kFrame);
    EXPECT_EQ(state(), "Jump");
    a.SetBool("Jump", false);
    a.SetBool("Def", true);
    a.Advance(kFrame);
    EXPECT_EQ(state(), "Locomotion");
    for (int i = 0; i < 20; ++i) a.Advance(kFrame);

    // Climbing: root motion lifts the model 1.5 units a second while moving, none while hanging still.
    a.SetBool("Ladder", true);
    a.SetFloat("Blend", 0.0f);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(StepAndTakeOffset(a).y, 0.0f, 1e-5f);
    EXPECT_EQ(state(), "Ladder");
    a.SetFloat("Blend", 1.0f);
    float lifted = 0.0f;
    for (int i = 0; i < 60; ++i) lifted += StepAndTakeOffset(a).y;
    EXPECT_NEAR(lifted, 1.5f, 1e-3f);

    // The top-up after "LadderEnd" lifts the model 2 units in all, most of it before 0.9 of the clip.
    a.SetTrigger("LadderEnd");
    lifted = 0.0f;
    int frames = 0;
    for (; frames < 120 && !(state() == "Ladder TopUp" && a.GetCurrentStateInfo(0).normalizedTime >= 0.9f); ++frames) {
        lifted += StepAndTakeOffset(a).y;
    }
    EXPECT_FALSE(a.GetTrigger("LadderEnd"));
    EXPECT_NEAR(frames, 54, 1);  // 0.9 s of the 1 s clip, within a frame of rounding
    EXPECT_GT(lifted, 1.9f);
    EXPECT_LT(lifted, 2.0f);

    // Leaving the ladder brings the runner back to its locomotion.
    a.SetBool("Ladder", false);
    a.Advance(kFrame);
    EXPECT_EQ(state(), "Locomotion");
}

}  // namespace
}  // namespace eng::test
