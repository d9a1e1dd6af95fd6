// The level controller: gathering the checkpoints, re-arming the coins, placing and showing the skin stands,
// starting a run on the saved checkpoint and stopping it.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "gameplay/character_states.h"
#include "gameplay/unlock_skin.h"
#include "tests/gameplay/level_fixture.h"
#include "tests/support/temp_dir.h"

#include <algorithm>

namespace {

// A test lays out the checkpoints and the saved data first and only then calls
// AddPlayerAndController, because the controller gathers checkpoints and places stands as it is
// set up.
class LevelController : public LevelFixture {
protected:
    // Checkpoint i stands at z = 6 * i, so checkpoint 2 is at z = 12, where the run test expects
    // the body.
    void AddCheckpoints(int count) {
        for (int i = 0; i < count; ++i) m_course->AddCheckpoint(eng::Vector3{0, 0, 6.0f * i});
    }

    // The order is kept as the controller holds it, so comparing the result also checks the order.
    std::vector<eng::SceneObject*> Gathered() const {
        std::vector<eng::SceneObject*> out;
        for (const auto& platform : m_controller->platformStartObjs) out.push_back(platform->GetSceneObject());
        return out;
    }

    // Writes skin stand templates for the given skins into the data folder; returns their asset names.
    std::vector<std::string> WriteStands(const std::vector<int>& skins) {
        // The asset names returned below are looked up under this folder, so it has to be set
        // before the controller loads them.
        eng::Application::SetDataPath(m_standData.Path());
        std::vector<std::string> names;
        for (size_t i = 0; i < skins.size(); ++i) {
            // Files are numbered by position, not by skin: for skins {5, 6}, Stand0 holds skin 5.
            const std::string name = fmt::format("Stand{}", i);
            course::CourseBuilder::WriteSkinStand((m_standData.Path() / "Stands").string(), skins[i], name);
            names.push_back(fmt::format("Assets/GameMain/Stands/{}.prefab", name));
        }
        return names;
    }

    // The checkpoint index whose anchor holds each stand's pickup, in stand order.
    std::vector<int> StandPlaces() const {
        std::vector<int> places;
        for (const auto& checkpoint : m_course->Checkpoints()) {
            if (!checkpoint.anchor) continue;
            std::vector<UnLockSkin*> pickups;
            checkpoint.anchor->GetComponentsInChildren<UnLockSkin>(pickups, true);
            // One entry is added per pickup, so three stands on checkpoint 0 give {0, 0, 0}.
            for (size_t i = 0; i < pickups.size(); ++i) places.push_back(checkpoint.index);
        }
        return places;
    }

    test_support::TempDir m_standData{"parkour_stands"};
};

// A child counts when its name contains "checkpoint" in any case and it has a platform. "Stage"
// fails on the name and the last entry on the platform, which leaves three.
TEST_F(LevelController, GathersCheckpointsInChildOrderWhateverTheCaseOfCheckpoint) {
    const char* names[] = {"Checkpoint0", "checkpoint_1", "Stage", "MyCHECKPOINT", "CheckPoint-no-platform"};
    std::vector<eng::SceneObject*> expected;
    for (const char* name : names) {
        course::CheckpointDesc desc;
        desc.name = name;
        desc.withPlatform = std::string_view(name) != "CheckPoint-no-platform";
        const course::Checkpoint made = m_course->AddCheckpoint(desc);
        if (std::string_view(name) != "Stage" && made.platform) expected.push_back(made.platform);
    }
    // Clearing the layer pairs first means that the ignored pair checked below can only come from
    // the controller's set-up.
    eng::Physics::ResetLayerCollisions();
    AddPlayerAndController();
    EXPECT_EQ(Gathered(), expected);
    EXPECT_EQ(GameData::instance, m_controller);
    // Runners of the two kinds pass through each other.
    EXPECT_TRUE(
        eng::Physics::GetIgnoreLayerCollision(eng::Layers::NameToLayer("Player"), eng::Layers::NameToLayer("Robot")));
}

// With six checkpoints and progress 2, coins 0 to 2 are off, 3 and 4 are on, and 5 is off as the
// last.
TEST_F(LevelController, ReArmsTheCoinsAfterTheSavedProgressButNeverTheFirstOrLast) {
    AddCheckpoints(6);
    SaveData::Instance().levelProgress[0] = 2;
    AddPlayerAndController();
    // All coins are switched on first, so each false below shows that InitScene switched that coin
    // off.
    for (const auto& checkpoint : m_course->Checkpoints()) checkpoint.coin->SetActive(true);
    m_controller->InitScene();
    std::vector<bool> shown;
    for (const auto& checkpoint : m_course->Checkpoints()) shown.push_back(checkpoint.coin->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, false}));

    SaveData::Instance().levelProgress[0] = 0;
    // The coins are left as they were, so this call has to switch coins 1 and 2 back on.
    m_controller->InitScene();
    shown.clear();
    for (const auto& checkpoint : m_course->Checkpoints()) shown.push_back(checkpoint.coin->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, false}));
}

struct StandCase {
    int checkpoints;
    int stands;
    std::vector<int> places;  // the checkpoint of each placed stand
};

class SkinStands : public LevelController, public testing::WithParamInterface<StandCase> {};

// The step is checkpoints divided by stands in whole numbers, and stand i goes to checkpoint (i +
// 1) * step. Ten checkpoints and three stands give step 3 and places 3, 6 and 9. Eight and four
// give step 2, and the fourth stand would need checkpoint 8 when the last index is 7, so it is not
// placed.
TEST_P(SkinStands, SpreadsTheStandsEvenlyAlongTheCourse) {
    const StandCase& c = GetParam();
    AddCheckpoints(c.checkpoints);
    std::vector<int> skins(c.stands);
    for (int i = 0; i < c.stands; ++i) skins[i] = i;
    AddPlayerAndController({}, WriteStands(skins));
    EXPECT_EQ(StandPlaces(), c.places);
}

INSTANTIATE_TEST_SUITE_P(Formula, SkinStands,
                         testing::Values(StandCase{10, 3, {3, 6, 9}},  // step 3
                                         StandCase{2, 3, {0, 0, 0}},   // more stands than checkpoints: step 0
                                         StandCase{8, 4, {2, 4, 6}},   // the last would stand past the end
                                         StandCase{5, 0, {}}));

TEST_F(LevelController, SkipsAStandWhoseCheckpointHasNoAnchor) {
    AddCheckpoints(4);
    // The builder's record still points to the detached anchor, so StandPlaces searches it too and
    // would find a stand put there.
    m_course->Checkpoints()[2].anchor->SetParent(nullptr);
    eng::LogCapture log(eng::LogLevel::Error);
    AddPlayerAndController({}, WriteStands({1, 2}));  // step 2: checkpoint 2 (no anchor), then 4 (past the end)
    EXPECT_TRUE(StandPlaces().empty());
    EXPECT_TRUE(log.HasLine({"no anchor", "Stand0"}, eng::LogLevel::Error));
    EXPECT_TRUE(log.HasLine({"past", "Stand1"}, eng::LogLevel::Error)) << log.Text();
}

TEST_F(LevelController, ShowsAStandExactlyWhenItsSkinIsNotOwned) {
    AddCheckpoints(4);
    SaveData::Instance().skinUnlock[5] = true;
    AddPlayerAndController({}, WriteStands({5, 6}));  // step 2: checkpoint 2, and 4 lies past the end
    std::vector<UnLockSkin*> pickups;
    for (const auto& checkpoint : m_course->Checkpoints()) {
        checkpoint.anchor->GetComponentsInChildren<UnLockSkin>(pickups, true);
    }
    ASSERT_EQ(pickups.size(), 1u);
    StartRun();
    // The stand's root is two levels above the pickup, and it is the root that is shown or hidden.
    EXPECT_FALSE(pickups[0]->GetSceneObject()->Parent()->Parent()->ActiveSelf());
    SaveData::Instance().skinUnlock[5] = false;
    // Ownership is read again on this call, so a change shows without starting a new run.
    m_controller->SetSkinState();
    EXPECT_TRUE(pickups[0]->GetSceneObject()->Parent()->Parent()->ActiveSelf());
}

// Progress 2 has to reach the controller, the player's collider and the body's position alike.
// Stopping must then undo the start: no current player, the component disabled and its state
// machine gone.
TEST_F(LevelController, StartsTheRunOnTheSavedCheckpointAndStopsIt) {
    AddCheckpoints(4);
    SaveData::Instance().levelProgress[0] = 2;
    AddPlayerAndController();
    EXPECT_FALSE(m_player->Enabled());
    StartRun();
    EXPECT_EQ(m_controller->curPlatformStartIndex, 2);
    EXPECT_EQ(m_controller->curPlatformStartObj, m_course->Checkpoints()[2].platform);
    EXPECT_TRUE(m_player->Enabled());
    EXPECT_EQ(Player::instance, m_player);
    EXPECT_EQ(m_player->characterCollider->platformStartObj, m_course->Checkpoints()[2].platform);
    Tick(5);
    EXPECT_NEAR(BodyPosition().z, 12.0f, 0.05f);
    EXPECT_NEAR(BodyPosition().y, 0.0f, 0.1f);
    EXPECT_TRUE(m_player->IsInState<DefState>());

    m_controller->GameStop();
    EXPECT_EQ(Player::instance, nullptr);
    EXPECT_FALSE(m_player->Enabled());
    EXPECT_EQ(m_player->fsm, nullptr);
    // The machine is also looked up by name, since a null pointer in the player would not show
    // that it was destroyed.
    EXPECT_FALSE(Vostrel::GameEntry::Fsm()->HasFsm<Character>("Player"));
}

// Three checkpoints have indices 0 to 2. A saved 7 falls back to 0 and is not clamped to the last
// one.
TEST_F(LevelController, ASavedProgressOutsideTheCheckpointsStartsAtCheckpointZero) {
    AddCheckpoints(3);
    SaveData::Instance().levelProgress[0] = 7;
    AddPlayerAndController();
    StartRun();
    EXPECT_EQ(m_controller->curPlatformStartIndex, 0);
    EXPECT_EQ(m_controller->curPlatformStartObj, m_course->Checkpoints()[0].platform);
}

// With nowhere to place the player, StartRun must leave it disabled and without a state machine.
TEST_F(LevelController, ALevelWithoutCheckpointsStartsNoRun) {
    AddPlayerAndController();
    StartRun();
    EXPECT_FALSE(m_player->Enabled());
    EXPECT_EQ(m_player->fsm, nullptr);
}

}  // namespace
