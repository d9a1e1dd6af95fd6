// The course builder makes what a level scene holds: solids where they are asked for, the checkpoint sections as
// the level controller gathers them, skin stands it can place, and a player object its run start can place.
#include "tests/gameplay/course_builder.h"

#include "engine/anim/animator.h"
#include "engine/physics/bounds.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character_collider.h"
#include "gameplay/character_platform_move.h"
#include "gameplay/game_data.h"
#include "gameplay/player.h"
#include "gameplay/player_input.h"
#include "gameplay/player_view.h"
#include "gameplay/unlock_skin.h"
#include "tests/gameplay/course_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 1e-4f;

// A missing collider fails the test by object name but does not stop it: the caller goes on with
// default bounds, so its own comparisons may fail as well. Look at the first failure.
eng::Bounds BoundsOf(const eng::SceneObject* object) {
    const auto* collider = object->GetComponent<eng::Collider>();
    EXPECT_NE(collider, nullptr) << object->Name();
    return collider ? collider->Bounds() : eng::Bounds{};
}

// Checks each axis on its own, so one wrong corner reports every axis that is off, with `what`
// telling which call it came from.
void ExpectNear(eng::Vector3 actual, eng::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

using CourseBuilderTest = CourseFixture;

TEST_F(CourseBuilderTest, SolidsStandWhereTheyAreAskedFor) {
    // Platform takes the centre of its top face, Box the centre of the whole box. Here the top at
    // y 2 with height 1 puts the bottom at 1, x runs 1 - 2 to 1 + 2, and z runs 3 - 3 to 3 + 3.
    const eng::Bounds platform = BoundsOf(m_course.Platform("Floor", {1, 2, 3}, {4, 1, 6}));
    ExpectNear(platform.max, {3, 2, 6}, "platform top corner");
    ExpectNear(platform.min, {-1, 1, 0}, "platform bottom corner");

    const eng::Bounds box = BoundsOf(m_course.Box("Crate", {0, 5, 0}, {2, 2, 2}));
    ExpectNear(box.center, {0, 5, 0}, "box centre");
    ExpectNear(box.size, {2, 2, 2}, "box size");

    // A 30-degree ramp 4 long rises 2 over its run; its low edge sits at the foot.
    const eng::SceneObject* slope = m_course.Slope("Ramp", {0, 0, 10}, 4, 3, 30, 0, 0.5f);
    const eng::Transform* t = slope->GetTransform();
    // The object's scale carries the box size, so local coordinates run from -0.5 to 0.5 whatever
    // the size: y 0.5 is the top face, z 0.5 the high end and z -0.5 the foot. The collider's
    // bounds would not do here, as they enclose the tilted box and do not give its edges.
    const eng::Vector3 highEdgeTop = t->TransformPoint({0, 0.5f, 0.5f});
    const eng::Vector3 lowEdgeTop = t->TransformPoint({0, 0.5f, -0.5f});
    ExpectNear(lowEdgeTop, {0, 0, 10}, "ramp foot");
    // Length is measured along the incline: 4 * sin 30 = 2 up, and 4 * cos 30, about 3.46,
    // forward, which ends at z 13.46.
    ExpectNear(highEdgeTop, {0, 2, 10 + 4 * std::cos(glm::radians(30.0f))}, "ramp top");

    // Turned to yaw 90 the ramp climbs along +x.
    const eng::Transform* turned = m_course.Slope("RampEast", {0, 0, 0}, 4, 3, 30, 90)->GetTransform();
    // The same 3.46 of run now lies along x. A yaw that was ignored would leave x at 0, so the
    // loose bound of 3 is enough.
    EXPECT_GT(turned->TransformPoint({0, 0.5f, 0.5f}).x, 3.0f);

    const std::vector<eng::SceneObject*> steps = m_course.Steps("Step", {0, 0, 20}, 3, 0.25f, 0.5f, 2);
    // Stops the test before the loop indexes a list that is too short.
    ASSERT_EQ(steps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const eng::Bounds b = BoundsOf(steps[i]);
        EXPECT_NEAR(b.max.y, 0.25f * static_cast<float>(i + 1), kTolerance) << "tread " << i;
        // Every step reaches down to the ground, with no gap beneath its tread: the third spans y
        // 0 to 0.75 and has its front edge at z 21.
        EXPECT_NEAR(b.min.y, 0, kTolerance) << "step " << i;
        EXPECT_NEAR(b.min.z, 20 + 0.5f * static_cast<float>(i), kTolerance) << "front edge " << i;
    }

    // The cast gives both entries the same pointer type, which the braced list needs to deduce its
    // element type.
    for (const eng::SceneObject* solid : {slope, static_cast<const eng::SceneObject*>(steps[0])}) {
        EXPECT_FALSE(solid->GetComponent<eng::Collider>()->IsTrigger());
        EXPECT_NE(solid->GetComponent<eng::MeshRenderer>(), nullptr);
    }
}

TEST_F(CourseBuilderTest, HazardsAndPickupsCarryTheNamesAndKindsTheRulesLookFor) {
    const eng::SceneObject* ladder = m_course.Ladder({0, 0, 5}, 4, 90);
    EXPECT_EQ(ladder->Name(), "Ladder");
    const eng::Bounds rungs = BoundsOf(ladder);
    EXPECT_NEAR(rungs.min.y, 0, kTolerance);
    EXPECT_NEAR(rungs.max.y, 4, kTolerance);
    // Yaw 0 faces +z, so a yaw of 90 must bring forward round to +x; a turn the other way would
    // give -x.
    ExpectNear(ladder->GetTransform()->Forward(), {1, 0, 0}, "a climber walking along +x meets its face");
    EXPECT_FALSE(ladder->GetComponent<eng::Collider>()->IsTrigger());

    const eng::SceneObject* zone = m_course.KillZone({0, -5, 0}, {10, 1, 10});
    EXPECT_NE(zone->Name().find("Kill"), std::string::npos);
    EXPECT_TRUE(zone->GetComponent<eng::Collider>()->IsTrigger());
    EXPECT_FALSE(
        m_course.KillZone({0, 0, 0}, {1, 1, 1}, true, "KillBlock")->GetComponent<eng::Collider>()->IsTrigger());

    // Radius and name both differ from Coin's defaults, so a builder that dropped either argument
    // would be caught.
    const eng::SceneObject* coin = m_course.Coin({0, 1, 0}, 0.75f, "COIN");
    const auto* trigger = coin->GetComponent<eng::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_FLOAT_EQ(trigger->Radius(), 0.75f);
    EXPECT_EQ(coin->Name(), "COIN");
}

// The controller takes the sections in child order, in any letter case, and skips what is not a checkpoint;
// each platform is laid out as its contract says: yaw, top face, anchor, coin.
TEST_F(CourseBuilderTest, TheLevelControllerGathersTheCheckpointsInCourseOrder) {
    const course::Checkpoint first = m_course.AddCheckpoint({0, 0, 0});
    m_course.AddCheckpointParentChild("Scenery");
    // The lower-case "checkpoint" is enough to count as a section, so this one reaches the
    // platform lookup and logs the error expected below, while "Scenery" is passed over by its
    // name.
    m_course.AddCheckpoint({.top = {0, 0, 10}, .name = "Skipped checkpoint", .withPlatform = false});
    const course::Checkpoint second = m_course.AddCheckpoint({.top = {0, 3, 20}, .yaw = 90, .name = "CHECKPOINT (1)"});
    const course::Checkpoint last = m_course.AddCheckpoint({.top = {0, 3, 30}, .withCoin = false});
    // Made last, because the controller's start gathers the sections that exist by then. This test
    // needs no runner, so the player is null.
    GameData* level = m_course.AddLevelController(nullptr);
    {
        eng::LogCapture log;
        Tick();
        EXPECT_TRUE(log.Contains("has no child 'PlatformStart'", eng::LogLevel::Error)) << log.Text();
    }

    // The controller's numbers close up over the skipped section, while the builder's list keeps
    // it: `second` is number 1 here but index 2 in Checkpoints(), which holds four entries.
    ASSERT_EQ(level->platformStartObjs.size(), 3u);
    EXPECT_EQ(level->platformStartObjs[0].Get(), first.platform->GetTransform());
    EXPECT_EQ(level->platformStartObjs[1].Get(), second.platform->GetTransform());
    EXPECT_EQ(level->platformStartObjs[2].Get(), last.platform->GetTransform());
    EXPECT_EQ(m_course.Checkpoints().size(), 4u);

    EXPECT_EQ(second.section->Name(), "CHECKPOINT (1)");
    EXPECT_EQ(second.platform->Name(), "PlatformStart");
    EXPECT_EQ(second.platform->Parent(), second.section);
    EXPECT_NEAR(second.platform->GetTransform()->EulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(BoundsOf(second.platform).max.y, 3, kTolerance);
    EXPECT_EQ(second.anchor, second.platform->GetChild(0)->GetChild(0));
    // The anchor lies level with the platform's top face, so a stand placed on it rests on the
    // surface and not at the box's centre.
    EXPECT_NEAR(second.anchor->GetTransform()->Position().y, 3, kTolerance);
    ASSERT_NE(second.coin, nullptr);
    EXPECT_EQ(second.coin->Name(), "Coin");
    EXPECT_EQ(second.coin->Parent(), second.platform);
    EXPECT_TRUE(second.coin->GetComponent<eng::Collider>()->IsTrigger());
    EXPECT_EQ(last.coin, nullptr);
    EXPECT_EQ(last.platform->FindInDescendants("Coin"), nullptr);
}

TEST_F(CourseBuilderTest, SkinStandsAreTemplatesTheControllerPlacesAndHides) {
    test_support::TempDir data{"parkour_course_stands"};
    // The controller's "Assets/GameMain/..." names are looked up under this path, so the stand
    // written to Entities/Test below is found by the names passed to AddLevelController.
    eng::Application::SetDataPath(data.Path());
    const std::filesystem::path folder = data.Path() / "Entities/Test";
    const std::string file = course::CourseBuilder::WriteSkinStand(folder.string(), 3, "SkinStand_4");
    EXPECT_TRUE(std::filesystem::exists(file));
    for (int i = 0; i < 4; ++i) m_course.AddCheckpoint({0, 0, 10.0f * static_cast<float>(i)});
    // Two stands over four checkpoints: step 2, so one stand at checkpoint 2 and one past the last, skipped.
    GameData* level = m_course.AddLevelController(nullptr, {"Assets/GameMain/Entities/Test/SkinStand_4.prefab",
                                                            "Assets/GameMain/Entities/Test/SkinStand_4.prefab"});
    eng::LogCapture log;
    Tick();
    // Guards the index 2 used next. Checkpoints() and the controller's list agree here because
    // every section has a platform.
    ASSERT_EQ(level->platformStartObjs.size(), 4u);
    const eng::SceneObject* anchor = m_course.Checkpoints()[2].anchor;
    ASSERT_EQ(anchor->ChildCount(), 1) << log.Text();
    const eng::SceneObject* stand = anchor->GetChild(0);
    const UnLockSkin* pickup = stand->GetComponentInChildren<UnLockSkin>(true);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->skinNum, 3);
    // Two levels up from the pickup is the stand's root: pickup, holder, box.
    EXPECT_EQ(pickup->GetSceneObject()->Parent()->Parent(), stand);
    const eng::SceneObject* skinAd = pickup->GetSceneObject()->FindInDescendants("SkinAd");
    ASSERT_NE(skinAd, nullptr);
    EXPECT_FALSE(skinAd->GetComponent<eng::Collider>()->IsTrigger());
    // Placement starts one step in, not at the first checkpoint: with a step of 2 the stands fall
    // to numbers 2 and 4, and 4 is past the last number, 3.
    EXPECT_EQ(m_course.Checkpoints()[0].anchor->ChildCount(), 0);

    // The flag is indexed by the pickup's `skinNum`. SetSkinState applies it to stands already
    // placed by deactivating the stand's root, so the pointer held here stays usable.
    SaveData::Instance().skinUnlock[3] = true;
    level->SetSkinState();
    EXPECT_FALSE(stand->ActiveSelf());

    const eng::Template inCode = course::CourseBuilder::SkinStand(5);
    EXPECT_EQ(inCode.root.name, "SkinStand");
}

TEST_F(CourseBuilderTest, ThePlayerObjectCarriesTheRunnersSetAndStartsOnTheCheckpoint) {
    m_course.AddCheckpoint({.top = {2, 1, 4}, .yaw = 90});
    m_course.AddCheckpoint({0, 1, 20});
    // Starts well away from the first checkpoint at (2, 1, 4), so the position checks at the end
    // can pass only if the run start moved the runner. The speed differs from the default 5 for a
    // similar reason.
    const course::PlayerRig rig = m_course.AddPlayer({.position = {0, 10, 0}, .moveSpeed = 6});
    GameData* level = m_course.AddLevelController(rig.player);

    EXPECT_EQ(rig.object->Layer(), eng::Layers::NameToLayer("Player"));
    EXPECT_FALSE(rig.player->Enabled());
    // The shared instance is set as soon as the object is built, although the component is still
    // disabled and nothing has ticked.
    EXPECT_EQ(Player::instance.Get(), rig.player);
    EXPECT_FLOAT_EQ(rig.player->moveSpeed, 6);
    EXPECT_EQ(rig.player->character.Get(), rig.modelRoot->GetTransform());
    EXPECT_EQ(rig.player->playerCamera.Get(), rig.camera->GetTransform());
    EXPECT_EQ(rig.camera->Parent(), rig.look);
    EXPECT_NE(rig.player->runEff.Get(), nullptr);
    EXPECT_NE(rig.player->dieEff.Get(), nullptr);
    const auto* controller = rig.object->GetComponent<eng::CharacterController>();
    ASSERT_NE(controller, nullptr);
    // Half the default height of 2, which puts the capsule's bottom at the object's origin. That
    // is why the object's y can be compared with the platform's top below.
    ExpectNear(controller->Center(), {0, 1, 0}, "capsule centre");
    EXPECT_EQ(rig.object->GetComponent<CharacterCollider>()->head.Get(), rig.head->GetTransform());
    EXPECT_EQ(rig.object->GetComponent<PlayerView>()->look.Get(), rig.look->GetTransform());
    ASSERT_NE(rig.object->GetComponent<PlayerInput>(), nullptr);
    ASSERT_NE(rig.object->GetComponent<CharacterPlatformMove>(), nullptr);
    ASSERT_NE(rig.look->GetComponent<eng::Animator>(), nullptr);
    EXPECT_FALSE(rig.look->GetComponent<eng::Animator>()->Enabled());
    EXPECT_NE(rig.object->Find("Look"), nullptr);

    // The controller has not ticked yet, so its checkpoint list is empty and StartRun first ticks
    // a frame to fill it. The Tick after it lets the newly enabled components start.
    StartRun(*level);
    Tick();
    EXPECT_TRUE(rig.player->Enabled());
    EXPECT_TRUE(rig.object->GetComponent<CharacterCollider>()->Enabled());
    // On the first checkpoint's top face, facing its yaw (the frame's first step may have settled it a little).
    const eng::Vector3 start = rig.object->GetTransform()->Position();
    EXPECT_NEAR(start.x, 2, kTolerance);
    EXPECT_NEAR(start.z, 4, kTolerance);
    EXPECT_NEAR(start.y, 1, 0.25f);
    // The checkpoint's yaw is read from the model root, the part that shows which way the runner
    // faces, and not from the player object.
    EXPECT_NEAR(rig.modelRoot->GetTransform()->EulerAngles().y, 90, 0.01f);
}

}  // namespace
