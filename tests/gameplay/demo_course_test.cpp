// The demo course fixture (tests/fixtures/scenes/DemoCourse.scene.json) keeps the layout the demonstrations and
// the app test rely on: a flat start facing +z, checkpoint 1 on flat ground 10 to 15 units ahead, then a gap, a
// ladder, a kill zone and the last checkpoint, every solid with a mesh renderer; beside the walk, in view of the
// start, a moving platform, a fading platform, glass, lava, a timed hazard and coins.
#include "engine/physics/bounds.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/game_data.h"
#include "gameplay/magma.h"
#include "gameplay/platform_fade.h"
#include "gameplay/platform_fade_kill.h"
#include "gameplay/platform_glass.h"
#include "gameplay/platform_move.h"
#include "gameplay/player.h"
#include "tests/gameplay/course_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class DemoCourseTest : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        std::string error;
        m_scene = eng::LoadScene(PARKOUR_SOURCE_DIR "/tests/fixtures/scenes/DemoCourse.scene.json",
                                 eng::LoadSceneMode::Additive, &error);
        ASSERT_NE(m_scene, nullptr) << error;
        Tick();
        ASSERT_NE(GameData::instance.Get(), nullptr);
    }

    // Every collider of the course, triggers included, with its object.
    std::vector<const eng::Collider*> Colliders() const {
        std::vector<const eng::Collider*> out;
        for (const auto& root : m_scene->Roots()) {
            std::vector<eng::Collider*> found;
            root->GetComponentsInChildren<eng::Collider>(found, true);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

    // Whether a solid's top face lies at height `y` over the point (0, z) of the course's centre line.
    bool FloorAt(float z, float y) const {
        for (const eng::Collider* c : Colliders()) {
            if (c->IsTrigger() || c->GetSceneObject()->Layer() != 0) continue;
            const eng::Bounds b = c->Bounds();
            if (b.min.z <= z && z <= b.max.z && b.min.x <= 0 && 0 <= b.max.x && std::abs(b.max.y - y) < 1e-3f) {
                return true;
            }
        }
        return false;
    }

    // Whether any solid reaches above `y` over the point (0, z).
    bool SolidAbove(float z, float y) const {
        for (const eng::Collider* c : Colliders()) {
            if (c->IsTrigger()) continue;
            const eng::Bounds b = c->Bounds();
            if (b.min.z <= z && z <= b.max.z && b.min.x <= 0 && 0 <= b.max.x && b.max.y > y) return true;
        }
        return false;
    }

    // Every T of the course, inactive objects included.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& root : m_scene->Roots()) {
            std::vector<T*> found;
            root->GetComponentsInChildren<T>(found, true);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

    const eng::SceneObject* Named(const std::string& name) const {
        for (const auto& root : m_scene->Roots()) {
            if (root->Name() == name) return root.get();
        }
        return nullptr;
    }

    eng::Scene* m_scene = nullptr;
};

TEST_F(DemoCourseTest, HasThreeCheckpointsLaidOutAlongZ) {
    const auto& platforms = GameData::instance->platformStartObjs;
    ASSERT_EQ(platforms.size(), 3u);
    const eng::Transform* start = platforms[0].Get();
    const eng::Transform* first = platforms[1].Get();
    const eng::Transform* last = platforms[2].Get();
    EXPECT_NEAR(start->EulerAngles().y, 0, 1e-3f);
    const eng::Bounds startTop = start->GetSceneObject()->GetComponent<eng::Collider>()->Bounds();
    const eng::Bounds firstTop = first->GetSceneObject()->GetComponent<eng::Collider>()->Bounds();
    const float ahead = first->Position().z - start->Position().z;
    EXPECT_GE(ahead, 10);
    EXPECT_LE(ahead, 15);
    EXPECT_NEAR(first->Position().x, start->Position().x, 1e-3f);
    EXPECT_NEAR(firstTop.max.y, startTop.max.y, 1e-3f);
    // Flat ground all the way: a floor at the start's height under every point between the two.
    for (float z = startTop.min.z; z <= firstTop.max.z; z += 0.25f) EXPECT_TRUE(FloorAt(z, startTop.max.y)) << z;

    // Past checkpoint 1: a gap with no solid near the walking height, then the ladder, a kill zone, the last.
    const float gap = firstTop.max.z + 1;
    EXPECT_FALSE(SolidAbove(gap, startTop.max.y - 3)) << gap;
    const eng::SceneObject* ladder = Named("Ladder");
    ASSERT_NE(ladder, nullptr);
    EXPECT_GT(ladder->GetTransform()->Position().z, gap);
    EXPECT_NEAR(ladder->GetTransform()->Forward().z, 1, 1e-3f) << "its face looks back at the walker";
    const eng::Bounds rungs = ladder->GetComponent<eng::Collider>()->Bounds();
    const eng::Bounds lastTop = last->GetSceneObject()->GetComponent<eng::Collider>()->Bounds();
    EXPECT_NEAR(rungs.max.y, lastTop.max.y, 1e-3f) << "the ladder's top is level with the ledge it leads to";
    bool killZoneOnTheWay = false;
    for (const eng::Collider* c : Colliders()) {
        const eng::Bounds b = c->Bounds();
        if (c->IsTrigger() && c->GetSceneObject()->Name().find("Kill") != std::string::npos && b.min.z > rungs.max.z &&
            b.max.z < lastTop.min.z) {
            killZoneOnTheWay = true;
        }
    }
    EXPECT_TRUE(killZoneOnTheWay);
    EXPECT_GT(last->Position().z, rungs.max.z);
}

TEST_F(DemoCourseTest, EverySolidIsDrawn) {
    for (const eng::Collider* c : Colliders()) {
        const eng::SceneObject* object = c->GetSceneObject();
        if (object->Layer() != 0 || object->Name() == "SkinAd") continue;
        const bool drawn = object->GetComponentInChildren<eng::MeshRenderer>(true) != nullptr;
        EXPECT_TRUE(drawn) << object->Path();
    }
}

// Ahead of the start and to the side of its centre line, so the start's camera sees it and the straight walk
// never touches it.
bool BesideTheWalk(const eng::Bounds& b) {
    return b.min.z > 4 && b.max.z < 25 && (b.min.x > 1 || b.max.x < -1) && std::abs(b.min.x + b.max.x) < 24;
}

TEST_F(DemoCourseTest, TheCourseObjectsStandBesideTheWalkInViewOfTheStart) {
    struct Expected {
        std::string what;
        std::vector<const eng::SceneObject*> objects;  // the objects a runner touches
    };
    std::vector<Expected> expected;
    const auto touched = [](const eng::Component* c) -> const eng::SceneObject* {
        return c->GetSceneObject()->GetComponent<eng::Collider>() ? c->GetSceneObject()
                                                                   : c->GetSceneObject()->GetChild(0);
    };
    const auto collect = [&](const std::string& what, const auto& components) {
        Expected e{what, {}};
        for (const auto* c : components) e.objects.push_back(touched(c));
        expected.push_back(e);
    };
    collect("moving platform", All<PlatformMove>());
    collect("fading platform", All<PlatformFade>());
    collect("glass", All<PlatformGlass>());
    collect("lava", All<Magma>());
    collect("timed hazard", All<PlatformFadeKill>());
    for (const Expected& e : expected) {
        ASSERT_EQ(e.objects.size(), 1u) << e.what;
        ASSERT_NE(e.objects[0], nullptr) << e.what;
        const eng::Collider* collider = e.objects[0]->GetComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr) << e.what;
        EXPECT_TRUE(BesideTheWalk(collider->Bounds())) << e.what;
    }
    // The names the runners' contact rules go by.
    EXPECT_NE(All<PlatformFade>()[0]->GetSceneObject()->Name().find("Platform_Fade"), std::string::npos);
    EXPECT_NE(expected[2].objects[0]->Name().find("PlatformGlassChild"), std::string::npos);
    EXPECT_NE(expected[3].objects[0]->Name().find("Kill"), std::string::npos) << "lava kills";
    EXPECT_TRUE(expected[3].objects[0]->GetComponent<eng::Collider>()->IsTrigger());

    int coinsAhead = 0;
    for (const eng::Collider* c : Colliders()) {
        const bool coin = c->IsTrigger() && c->GetSceneObject()->Name().find("Coin") != std::string::npos;
        if (coin && c->GetSceneObject()->Parent()->Name() != "PlatformStart" && c->Bounds().min.z > 4 &&
            c->Bounds().max.z < 10) {
            ++coinsAhead;
        }
    }
    EXPECT_GE(coinsAhead, 3);
}

TEST_F(DemoCourseTest, TheMovingPlatformRunsToItsWaypointAndBack) {
    const eng::Transform* mover = All<PlatformMove>()[0]->GetTransform();
    const eng::Vector3 start = mover->Position();
    float furthest = 0;
    // A second's pause, 3 s out, a pause, 3 s back: in the pause at the start again after 8.5 s.
    for (int frame = 0; frame < 510; ++frame) {
        Tick();
        furthest = std::max(furthest, eng::Distance(mover->Position(), start));
    }
    EXPECT_NEAR(furthest, 6, 0.01f);
    EXPECT_NEAR(eng::Distance(mover->Position(), start), 0, 0.01f) << "back at the start";
}

TEST_F(DemoCourseTest, TheRunStartsOnCheckpointZero) {
    Player* player = GameData::instance->player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Enabled());
    StartRun(*GameData::instance);
    Tick();
    EXPECT_TRUE(player->Enabled());
    EXPECT_EQ(GameData::instance->curPlatformStartIndex, 0);
    EXPECT_NEAR(player->GetTransform()->Position().z, 0, 1e-3f);
}

// Walking straight ahead from the start reaches checkpoint 1 a little after two seconds, and nothing earlier.
TEST_F(DemoCourseTest, WalkingAheadReachesCheckpointOne) {
    Player* player = GameData::instance->player.Get();
    StartRun(*GameData::instance);
    Tick();
    int frames = 0;
    for (; frames < 240 && GameData::instance->curPlatformStartIndex == 0; ++frames) {
        player->moveDir = {0, 0, 1};
        Tick();
    }
    const eng::Vector3 at = player->GetTransform()->Position();
    EXPECT_EQ(GameData::instance->curPlatformStartIndex, 1) << at.x << " " << at.y << " " << at.z;
    EXPECT_GT(frames, 100);
    EXPECT_EQ(SaveData::Instance().levelProgress[0], 1);
}

// The course is playable end to end: walk, jump the gap, climb the ladder, jump the kill strip on the tower
// and land on the last checkpoint, without a death.
TEST_F(DemoCourseTest, AScriptedRunFinishesTheCourse) {
    Player* player = GameData::instance->player.Get();
    StartRun(*GameData::instance);
    Tick();
    bool jumpedTheGap = false;
    bool climbed = false;
    bool jumpedTheStrip = false;
    for (int frame = 0; frame < 900 && GameData::instance->curPlatformStartIndex < 2; ++frame) {
        const eng::Vector3 at = player->GetTransform()->Position();
        player->moveDir = {0, 0, 1};
        if (!jumpedTheGap && at.z > 13.3f) {
            player->Jump();
            jumpedTheGap = true;
        }
        climbed = climbed || player->isLadder;
        if (climbed && !jumpedTheStrip && !player->isLadder && at.y > 3.9f && at.z > 21) {
            player->Jump();
            jumpedTheStrip = true;
        }
        Tick();
    }
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(jumpedTheStrip);
    EXPECT_EQ(GameData::instance->curPlatformStartIndex, 2);
    EXPECT_TRUE(TraceValues("death", "runner").empty());
    EXPECT_EQ(SaveData::Instance().levelProgress[0], 2);
}

}  // namespace
