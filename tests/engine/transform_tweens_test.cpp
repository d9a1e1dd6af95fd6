/*
 * Checks the tweens that move, scale, rotate and punch a transform by starting them and running
 * whole frames with Tick. Sixty frames make one second, so Tick(30) stops a one-second tween
 * halfway, where the expected values are the midpoints. End values are mostly compared exactly,
 * because a finished tween has to land on its target without rounding. The last tests sample the
 * punch curve directly and check what happens to tweens whose object is destroyed or whose target
 * is killed.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace eng::test {
namespace {

using TransformTweensTest = SceneTest;

TEST_F(TransformTweensTest, MoveTweensTheWorldPositionAndLocalMoveTheLocalOne) {
    SceneObject* parent = Make("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    Transform* world = Make("World", parent)->GetTransform();
    Transform* local = Make("Local", parent)->GetTransform();
    local->SetLocalPosition({1, 1, 1});

    TransformTweens::Move(*world, {20, 4, 0}, 1.0f);
    TransformTweens::LocalMove(*local, {3, -1, 1}, 1.0f);
    Tick(30);
    // The start is the parent's (10, 0, 0), so halfway to (20, 4, 0) is (15, 2, 0). The parent's
    // scale of 2 would show if the target were taken as a local position.
    ExpectNear(world->Position(), {15, 2, 0});
    ExpectNear(local->LocalPosition(), {2, 0, 1});
    Tick(30);
    ExpectNear(world->Position(), {20, 4, 0});
    EXPECT_EQ(local->LocalPosition(), (Vector3{3, -1, 1}));
}

TEST_F(TransformTweensTest, ScaleTweensPerAxisOrUniformly) {
    Transform* box = Make("Box")->GetTransform();
    Transform* popUp = Make("PopUp")->GetTransform();
    popUp->SetLocalScale({1, 1, 1});
    TransformTweens::Scale(*box, {2, 3, 4}, 1.0f);
    Tween close = TransformTweens::Scale(*popUp, 0.0f, 0.3f).SetEase(Ease::InBack);

    // 0.3 seconds are 18 frames, so after 17 the tween still has one to go.
    Tick(17);
    EXPECT_TRUE(close.IsActive());
    EXPECT_GT(popUp->LocalScale().x, 0.0f);
    Tick();
    EXPECT_EQ(popUp->LocalScale(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(close.IsComplete());
    Tick(12);
    // By now 17 + 1 + 12 = 30 frames have run, half of the box's second: from 1 toward (2, 3, 4)
    // that is (1.5, 2, 2.5).
    ExpectNear(box->LocalScale(), {1.5f, 2, 2.5f});
}

TEST_F(TransformTweensTest, RotateTakesTheShorterTurn) {
    Transform* euler = Make("Euler")->GetTransform();
    Transform* quaternion = Make("Quaternion")->GetTransform();
    // From 350 to 10 the short way is 20 degrees through 0. Tweening the plain numbers would pass
    // 180 instead.
    euler->SetLocalEulerAngles({0, 350, 0});

    // Naming Vector3 selects the overload that takes Euler angles. The next call passes a
    // quaternion.
    TransformTweens::Rotate(*euler, Vector3{0, 10, 0}, 1.0f);
    TransformTweens::Rotate(*quaternion, AngleAxis(90, {1, 0, 0}), 1.0f);
    Tick(30);
    ExpectSameRotation(euler->LocalRotation(), kIdentityRotation);  // through 0, not through 180
    ExpectSameRotation(quaternion->LocalRotation(), AngleAxis(45, {1, 0, 0}));
    Tick(30);
    ExpectSameRotation(euler->LocalRotation(), EulerToQuaternion({0, 10, 0}));
    ExpectSameRotation(quaternion->LocalRotation(), AngleAxis(90, {1, 0, 0}));
}

TEST_F(TransformTweensTest, PunchScaleSwingsAroundTheStartAndEndsExactlyThere) {
    Transform* button = Make("Button")->GetTransform();
    button->SetLocalScale({2, 2, 2});
    int completes = 0;
    TransformTweens::PunchScale(*button, {0.1f, 0.1f, 0.1f}, 0.2f).OnComplete([&] { ++completes; });

    std::vector<float> xs;
    // 0.2 seconds are 12 frames. Stopping after 11 leaves the tween running, so the completion
    // count must still be 0.
    for (int frame = 0; frame < 11; ++frame) {
        Tick();
        xs.push_back(button->LocalScale().x);
        EXPECT_EQ(button->LocalScale().x, button->LocalScale().z);
    }
    const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GT(*high, 2.01f) << "swings out";
    EXPECT_LT(*low, 1.99f) << "and back past the start";
    // The swing may not go past the start plus or minus the amount: 2 - 0.1 to 2 + 0.1.
    EXPECT_LE(*high, 2.1f);
    EXPECT_GE(*low, 1.9f);
    EXPECT_EQ(completes, 0);
    Tick();
    // Any remainder would add up over repeated punches, so the start value must return exactly.
    EXPECT_EQ(button->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TransformTweensTest, PunchOffsetDecaysAndKeepsToTheNearSideWithoutElasticity) {
    const Vector3 amount{0.2f, -0.4f, 0.0f};
    const PunchSettings elastic{amount, 10, 1.0f};
    const PunchSettings stiff{amount, 10, 0.0f};
    EXPECT_EQ(PunchOffset(elastic, 0.0f), (Vector3{0, 0, 0}));
    EXPECT_EQ(PunchOffset(elastic, 1.0f), (Vector3{0, 0, 0}));
    // The first swing peaks a twentieth of the way in, toward the amount, at 95% of it.
    ExpectNear(PunchOffset(elastic, 0.05f), amount * 0.95f);

    float firstHalfPeak = 0.0f;
    float secondHalfPeak = 0.0f;
    float elasticFarSide = 0.0f;
    float stiffFarSide = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        // Dividing by the amount gives the offset as a share of it, so 1 is a full swing and
        // negative values lie on the far side of the start.
        const float along = PunchOffset(elastic, t).x / amount.x;  // > 0 toward the amount
        float& peak = t < 0.5f ? firstHalfPeak : secondHalfPeak;
        peak = std::max(peak, std::abs(along));
        elasticFarSide = std::min(elasticFarSide, along);
        // The minimum starts at 0, so it stays exactly 0 only if no sample falls below the start.
        stiffFarSide = std::min(stiffFarSide, PunchOffset(stiff, t).x / amount.x);
        EXPECT_EQ(PunchOffset(elastic, t).z, 0.0f);
    }
    EXPECT_LT(secondHalfPeak, firstHalfPeak * 0.6f);
    EXPECT_LT(elasticFarSide, -0.8f);
    EXPECT_EQ(stiffFarSide, 0.0f);
}

TEST_F(TransformTweensTest, TransformTweensDieWithTheirObjectAndAnswerToTheirTransform) {
    SceneObject* doomed = Make("Doomed");
    Transform* kept = Make("Kept")->GetTransform();
    int callbacks = 0;
    TransformTweens::LocalMove(*doomed->GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    TransformTweens::PunchScale(*doomed->GetTransform(), {1, 1, 1}, 1.0f).OnUpdate([&] { ++callbacks; });
    Tween move = TransformTweens::Move(*kept, {1, 0, 0}, 1.0f);
    Tween spin = TransformTweens::Rotate(*kept, Vector3{0, 90, 0}, 1.0f);
    Tick();
    const int callbacksBefore = callbacks;
    Destroy(doomed);
    Tick(2);
    // Only the punch's OnUpdate adds to the count. The move's OnComplete must not run, since its
    // tween ends with the object and does not finish.
    EXPECT_EQ(callbacks, callbacksBefore + 1);  // its last frame
    // The two tweens on the kept object remain.
    EXPECT_EQ(Tweens::Count(), 2);

    // Passing true finishes the tweens before removing them, so the transform jumps to the end
    // values after only a few of 60 frames.
    Tweens::KillByTarget(kept, true);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_TRUE(spin.IsComplete());
    EXPECT_EQ(kept->LocalPosition(), (Vector3{1, 0, 0}));
    ExpectSameRotation(kept->LocalRotation(), AngleAxis(90, {0, 1, 0}));
}

}  // namespace
}  // namespace eng::test
