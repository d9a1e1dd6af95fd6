// The player's contact and trigger rules: checkpoints forward only with the save, the death count and the map
// unlocks; coins; kill zones; the respawn reports and the skip offer; the level-complete shortcut.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/frame_step.h"
#include "engine/runtime/runtime.h"
#include "gameplay/character_states.h"
#include "gameplay/unlock_skin.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_utils.h"
#include "tests/gameplay/level_fixture.h"

#include <ostream>

namespace {

// Calls the player's contact and trigger handlers with hand-built hits, then reads what came of it
// in the controller, the save, the HUD's records and the event trace. A test lays its course, adds
// the player and starts the run before it reports a contact, because contacts count for nothing
// while no run is on. Deaths are followed by ticking past the one-second respawn wait, since a
// runner that is still dead cannot die again. One test walks the runner through real triggers
// instead, to show that the physics delivers the same contacts.
class PlayerRules : public LevelFixture {
protected:
    // `count` checkpoints 6 units apart along +z, the player and the controller, the run started on checkpoint 0.
    void StartOnCheckpoints(int count) {
        // Checkpoint i stands at z = 6 * i, so three of them lie at z 0, 6 and 12. Tests that need
        // a loose coin or kill zone put it at another x.
        for (int i = 0; i < count; ++i) m_course->AddCheckpoint(eng::Vector3{0, 0, 6.0f * i});
        AddPlayerAndController();
        StartRun();
    }

    // at() throws for an index past the course, so a wrong number in a test fails at once instead
    // of reading past the end.
    eng::SceneObject* Platform(int index) const { return m_course->Checkpoints().at(index).platform; }

    // The controller's report of a contact with `object`'s collider, through the relay.
    void Touch(eng::SceneObject* object) {
        // Zero-initialised, so a field that is not set below reads as zero and not as stack
        // garbage. The normal up and the move down describe a landing from above, whatever the
        // object is.
        eng::ControllerColliderHit hit{};
        hit.controller = m_player->characterController.Get();
        hit.collider = object->GetComponent<eng::Collider>();
        // A fatal assertion leaves just this helper: the calling test is marked failed but runs
        // on.
        ASSERT_NE(hit.collider, nullptr) << object->Name();
        hit.point = object->GetTransform()->Position();
        hit.normal = {0, 1, 0};
        hit.moveDirection = {0, -1, 0};
        m_player->characterCollider->OnControllerColliderHit(hit);
    }

    // Reports a trigger entry straight to the relay. The trigger need not overlap the player, so a
    // kill zone at x 5 works while the runner stands on checkpoint 0.
    void Enter(eng::SceneObject* trigger) {
        auto* collider = trigger->GetComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr) << trigger->Name();
        m_player->characterCollider->OnTriggerEnter(*collider);
    }

    // Lists the reported checkpoint indexes in order. A checkpoint that is accepted twice shows up
    // twice, which reading the controller's current index would hide.
    std::vector<int> CheckpointTrace() const {
        std::vector<int> out;
        for (const auto& line : Events("checkpoint")) out.push_back(line["index"].get<int>());
        return out;
    }

    // The totals of the coin reports, in order.
    std::vector<int> CoinTotals() const {
        std::vector<int> out;
        for (const auto& line : Events("coin")) out.push_back(line["total"].get<int>());
        return out;
    }

    // Runs one full death: the wait is one second, and 1.1 s leaves about six frames of margin.
    // The state check at the end makes sure the next call starts from a living runner, as a death
    // during a death is ignored.
    void DieAndRespawn() {
        m_player->PlatformStart(true);
        TickSeconds(1.1f);
        ASSERT_TRUE(m_player->IsInState<DefState>());
    }
};

TEST_F(PlayerRules, ReachesCheckpointsForwardOnlyAndSavesEach) {
    StartOnCheckpoints(6);
    // A count other than zero, so that the reset by the new checkpoint can be seen.
    m_controller->curDieNum = 2;

    Touch(Platform(2));  // skipping checkpoint 1 still counts
    EXPECT_EQ(m_controller->curPlatformStartIndex, 2);
    EXPECT_EQ(m_controller->curPlatformStartObj, Platform(2));
    EXPECT_EQ(m_controller->curDieNum, 0);
    EXPECT_EQ(m_player->characterCollider->platformStartObj, Platform(2));
    // The save is checked in both its forms: the array counts maps from 0, the stored key from 1,
    // so map 0 is slot 0 and "levelProgress1".
    EXPECT_EQ(SaveData::Instance().levelProgress[0], 2);
    EXPECT_EQ(SaveData::Instance().Get<int>("levelProgress1"), 2);
    EXPECT_EQ(m_hud->progress, std::vector<int>{2});
    EXPECT_EQ(m_hud->hints, std::vector<std::string>{"CHECK POINT"});

    Touch(Platform(1));  // an earlier one
    Touch(Platform(2));  // its own
    EXPECT_EQ(m_controller->curPlatformStartIndex, 2);
    EXPECT_EQ(SaveData::Instance().Get<int>("levelProgress1"), 2);

    Touch(Platform(4));
    // Four touches, on 2, 1, 2 and 4, leave two reports: the lower index and the platform already
    // held were both refused.
    EXPECT_EQ(CheckpointTrace(), (std::vector<int>{2, 4}));
    EXPECT_EQ(Events("checkpoint").back()["runner"], "Player");
    EXPECT_EQ(m_hud->progress, (std::vector<int>{2, 4}));
}

TEST_F(PlayerRules, WalkingReachesTheNextCheckpointTakesACoinOnTheWayAndDiesInAKillZone) {
    // The checkpoints carry no coins of their own, so the one coin counted below must be the loose
    // one at z 3. The walk then meets checkpoint 1 at z 4 and the kill zone at z 5.
    for (float z : {0.0f, 4.0f, 8.0f}) {
        course::CheckpointDesc desc;
        desc.top = {0, 0, z};
        desc.withCoin = false;
        m_course->AddCheckpoint(desc);
    }
    eng::SceneObject* coin = m_course->Coin({0, 1, 3});
    m_course->KillZone({0, 1, 5}, {4, 2, 0.5f});
    AddPlayerAndController();
    StartRun();
    Hold(eng::KeyCode::W);
    // Three seconds at most; at 5 units per second the kill zone is about one second away. The
    // bound keeps a runner that never dies from hanging the test.
    for (int i = 0; i < 180 && !m_player->isPlatformStart; ++i) Tick();

    EXPECT_EQ(CheckpointTrace(), std::vector<int>{1});
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(m_hud->coins, std::vector<int>{Player::kCoinValue});
    ASSERT_TRUE(m_player->isPlatformStart);
    // With W still down the runner would walk on during the spare tenth of a second after the
    // respawn and miss the 0.01 tolerance around z 4.
    Release(eng::KeyCode::W);
    TickSeconds(1.1f);
    EXPECT_EQ(Events("respawn").size(), 1u);
    EXPECT_NEAR(BodyPosition().z, 4, 0.01f);  // on checkpoint 1, the one it reached
}

TEST_F(PlayerRules, PlaysTheEffectSoundsOfJumpsCheckpointsCoinsAndDeathsOnlyWithEffectsOn) {
    StartOnCheckpoints(4);
    Tick(5);
    m_player->Jump();
    Touch(Platform(1));
    Enter(m_course->Checkpoints()[2].coin);
    m_player->PlatformStart(true);
    // Four calls give four sounds in call order: the jump, the checkpoint, the coin, the death.
    EXPECT_EQ(SoundIds(), (std::vector<int>{102, 103, 104, 100}));
    for (const auto& line : Events("sound")) EXPECT_EQ(line["group"], "Sfx");

    TickSeconds(1.1f);  // the respawn on checkpoint 1 takes its coin as well
    // Counted after the respawn, so the sound of the coin taken there is already included. With
    // effects off, neither the death nor the touch may add to it.
    const size_t played = SoundIds().size();
    SaveData::Instance().sfx = false;
    m_player->PlatformStart(true);
    Touch(Platform(2));
    EXPECT_EQ(SoundIds().size(), played);
}

TEST_F(PlayerRules, AnEqualIndexCountsWhenItIsNotTheOwnPlatformAndStrayPlatformsNever) {
    StartOnCheckpoints(4);
    Touch(Platform(2));
    // The controller's index stays at 2 while the held platform goes back to 0. Platform 2 now has
    // an equal index but is no longer the own one, and the next touch is accepted again.
    m_player->characterCollider->platformStartObj = Platform(0);  // as the HUD's skip actions leave it
    Touch(Platform(2));
    EXPECT_EQ(CheckpointTrace(), (std::vector<int>{2, 2}));

    // A platform that is not added as a checkpoint has no index on the course, so touching it
    // neither reports nor moves the respawn point.
    eng::SceneObject* stray = m_course->Platform("PlatformStart", {20, 0, 0});
    Touch(stray);
    EXPECT_EQ(CheckpointTrace(), (std::vector<int>{2, 2}));
    EXPECT_EQ(m_controller->curPlatformStartIndex, 2);
}

TEST_F(PlayerRules, SavesTheProgressUnderTheMapBeingPlayed) {
    // Set before the run starts, so the whole run counts for map index 2: array slot 2 and,
    // counted from 1, the key "levelProgress3".
    GameMgr::level = 2;
    StartOnCheckpoints(3);
    Touch(Platform(1));
    EXPECT_EQ(SaveData::Instance().Get<int>("levelProgress3"), 1);
    EXPECT_EQ(SaveData::Instance().levelProgress[2], 1);
    EXPECT_EQ(SaveData::Instance().levelProgress[0], 0);
}

struct UnlockCase {
    bool map2Before;
    bool map3Before;
    // The checkpoint touched, reached directly from the start, as skipping checkpoints is allowed.
    int index;
    bool map2After;
    bool map3After;
};

class PlayerUnlocks : public PlayerRules, public testing::WithParamInterface<UnlockCase> {};

TEST_P(PlayerUnlocks, UnlocksAtMostOneMapPerCheckpointByTheTable) {
    const UnlockCase& c = GetParam();
    SaveData& save = SaveData::Instance();
    // Sets the array alone and leaves the stored keys unwritten. That is why the key checks below
    // expect true just for a map that this touch unlocked: the row with map 2 open and index 15
    // stores "levelUnlock3" but not "levelUnlock2".
    save.levelUnlock[1] = c.map2Before;
    save.levelUnlock[2] = c.map3Before;
    // With 22 checkpoints the last index is 21, so even the row with index 20 does not finish the
    // level.
    StartOnCheckpoints(22);
    Touch(Platform(c.index));
    EXPECT_EQ(save.levelUnlock[1], c.map2After);
    EXPECT_EQ(save.levelUnlock[2], c.map3After);
    EXPECT_EQ(save.Get<bool>("levelUnlock2"), c.map2After && !c.map2Before);
    EXPECT_EQ(save.Get<bool>("levelUnlock3"), c.map3After && !c.map3Before);
}

// Index 9 is one short of opening map 2 and index 14 one short of opening map 3. At 15 with both
// closed just map 2 opens; map 3 needs map 2 open before the touch.
INSTANTIATE_TEST_SUITE_P(Table, PlayerUnlocks,
                         testing::Values(UnlockCase{false, false, 9, false, false},
                                         UnlockCase{false, false, 10, true, false},
                                         UnlockCase{false, false, 15, true, false},  // map 2 first
                                         UnlockCase{true, false, 14, true, false},
                                         UnlockCase{true, false, 15, true, true},
                                         UnlockCase{true, true, 20, true, true}));

TEST_F(PlayerRules, TheLastCheckpointFinishesTheLevelAndMayUnlockAMapInTheSameHit) {
    // Eleven checkpoints make index 10 the last one and also the first that opens map 2, so both
    // rules meet in one touch.
    StartOnCheckpoints(11);
    Touch(Platform(10));
    // No coin trigger was entered, so this credit comes from finishing the level.
    EXPECT_EQ(m_hud->coins, std::vector<int>{Player::kCoinValue});
    EXPECT_TRUE(SaveData::Instance().levelUnlock[1]);
    // The form's opening is reported some frames later, so the trace is read after ticking. The
    // coin total checked at the end shows that those frames credit nothing more.
    Tick(5);
    bool winOpened = false;
    for (const auto& line : Events("form_open")) winOpened = winOpened || line["asset"] == "GameWinForm";
    EXPECT_TRUE(winOpened);
    EXPECT_EQ(CoinTotals(), std::vector<int>{Player::kCoinValue});
}

TEST_F(PlayerRules, CollectsCoinsByTriggerInAnyLetterCase) {
    StartOnCheckpoints(3);
    eng::SceneObject* coin = m_course->Checkpoints()[1].coin;
    // The coin has to start active, or finding it inactive afterwards would prove nothing.
    ASSERT_TRUE(coin->ActiveInHierarchy());
    Enter(coin);
    EXPECT_FALSE(coin->ActiveSelf());
    eng::SceneObject* shouting = m_course->Coin({3, 1, 0}, 0.5f, "GOLD_COIN");
    Enter(shouting);
    EXPECT_FALSE(shouting->ActiveSelf());
    EXPECT_EQ(m_hud->coins, (std::vector<int>{5, 5}));
    // Each report carries the save's total after the coin was added.
    EXPECT_EQ(CoinTotals(), (std::vector<int>{5, 10}));
    EXPECT_FALSE(m_player->isPlatformStart);
}

TEST_F(PlayerRules, DiesInKillTriggersOfAnyCaseAndOnKillContacts) {
    StartOnCheckpoints(2);
    Enter(m_course->KillZone({5, 0, 0}, {1, 1, 1}, false, "lava_kill"));
    EXPECT_TRUE(m_player->isPlatformStart);
    // The runner must be alive again before the next kill contact, or that death would be
    // swallowed by the running one.
    TickSeconds(1.1f);
    ASSERT_FALSE(m_player->isPlatformStart);

    Touch(m_course->KillZone({8, 0, 0}, {1, 1, 1}, true, "KillWall"));
    EXPECT_TRUE(m_player->isPlatformStart);
    TickSeconds(1.1f);
    // Contact rules are case-sensitive.
    Touch(m_course->KillZone({11, 0, 0}, {1, 1, 1}, true, "killwall"));
    EXPECT_FALSE(m_player->isPlatformStart);
    // Three kill objects were met but two deaths reported: the trigger "lava_kill" and the contact
    // "KillWall" count, the contact "killwall" does not.
    EXPECT_EQ(Events("death").size(), 2u);
}

TEST_F(PlayerRules, IgnoresContactsAndTriggersWhileNoRunIsOn) {
    StartOnCheckpoints(3);
    Tick(5);
    GameMgr::isGame = false;
    // The ticks before this let the floor contact be recorded while the run was on. The pointer
    // staying the same shows that an ignored contact is not even remembered as the last one.
    const eng::Collider* lastContact = m_player->characterCollider->colliderInfo.Get();
    Touch(Platform(2));
    Enter(m_course->Checkpoints()[1].coin);
    Enter(m_course->KillZone({5, 0, 0}, {1, 1, 1}));
    EXPECT_TRUE(Events("checkpoint").empty());
    EXPECT_TRUE(m_course->Checkpoints()[1].coin->ActiveSelf());
    EXPECT_FALSE(m_player->isPlatformStart);
    EXPECT_TRUE(m_hud->coins.empty());
    EXPECT_EQ(m_player->characterCollider->colliderInfo, lastContact);
}

TEST_F(PlayerRules, CountsDeathsReportsEachAndOffersTheSkipFromTheThird) {
    StartOnCheckpoints(3);
    // The HUD's text goes into the death event unchanged, so the expected name ends with exactly
    // this string.
    m_hud->progressText = "CHECKPOINT 0(0%)";
    const std::string progressEvent = "ruvk_关卡1-死亡进度CHECKPOINT 0(0%)";
    const std::string skipEvent = "ruvk_提示跳过复活点弹窗";

    DieAndRespawn();
    DieAndRespawn();
    EXPECT_EQ(m_controller->curDieNum, 2);
    EXPECT_EQ(m_hud->skipOffers, 0);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{progressEvent, progressEvent}));

    DieAndRespawn();
    EXPECT_EQ(m_controller->curDieNum, 3);
    EXPECT_EQ(m_hud->skipOffers, 1);
    // On the third death the skip event stands before the progress event, so the offer is made
    // first in the respawn handling. Swapping those steps changes this list.
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{progressEvent, progressEvent, skipEvent, progressEvent}));

    DieAndRespawn();
    // The offer is not a one-time thing: the fourth death brings a second one.
    EXPECT_EQ(m_hud->skipOffers, 2);

    Touch(Platform(1));  // a new checkpoint clears the count
    EXPECT_EQ(m_controller->curDieNum, 0);
    // The count is 1 after this death, below the third, so the number of offers stays at 2.
    DieAndRespawn();
    EXPECT_EQ(m_hud->skipOffers, 2);
}

struct ReliveAdCase {
    const char* config;  // the SDK configuration
    int interstitials;   // asked for after the respawn
    bool logsError;
};

class PlayerReliveAd : public PlayerRules, public testing::WithParamInterface<ReliveAdCase> {
protected:
    // The ad manager and the configuration are static and outlive a test. Left set, they would
    // bring ads into the respawns of whichever test runs next.
    void TearDown() override {
        QoUtils::adManager.reset();
        QoUtils::configJsonData.reset();
        PlayerRules::TearDown();
    }
};

// "relive_point_cp" asks for an interstitial after every respawn; a value that does not parse counts as false.
TEST_P(PlayerReliveAd, AsksForAnInterstitialAfterTheRespawnWhenTheConfigSaysSo) {
    const ReliveAdCase& c = GetParam();
    StartOnCheckpoints(2);
    QoUtils::adManager = std::make_shared<QoAdManager>();
    QoUtils::configJsonData = std::make_shared<eng::Json>(eng::Json::parse(c.config));
    // Opened right before the death, so errors logged while the course was set up are not
    // captured.
    eng::LogCapture log(eng::LogLevel::Error);
    DieAndRespawn();
    int interstitials = 0;
    for (const auto& line : Events("ad")) {
        if (line["kind"] == "interstitial" && line["location"] == 0) ++interstitials;
    }
    EXPECT_EQ(interstitials, c.interstitials);
    EXPECT_EQ(log.Contains("relive_point_cp", eng::LogLevel::Error), c.logsError);
    // The death is counted and reported in every row, also when the configuration value does not
    // parse: the ad step must not cut the respawn handling short.
    EXPECT_EQ(m_controller->curDieNum, 1);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
}

// A missing key is a silent false, while "maybe" is a false that also logs an error naming the
// key.
INSTANTIATE_TEST_SUITE_P(Configs, PlayerReliveAd,
                         testing::Values(ReliveAdCase{R"({"relive_point_cp": true})", 1, false},
                                         ReliveAdCase{R"({"relive_point_cp": false})", 0, false},
                                         ReliveAdCase{R"({})", 0, false},
                                         ReliveAdCase{R"({"relive_point_cp": "maybe"})", 0, true}));

TEST_F(PlayerRules, TheSkinStandOffersOnceUntilSomethingElseIsTouched) {
    StartOnCheckpoints(2);
    eng::SceneObject* stand = eng::Instantiate(course::CourseBuilder::SkinStand(4), nullptr);
    ASSERT_NE(stand, nullptr);
    eng::SceneObject* skinAd = stand->FindInDescendants("SkinAd");
    ASSERT_NE(skinAd, nullptr);
    Touch(skinAd);
    Touch(skinAd);
    EXPECT_EQ(m_hud->unlockOffers, std::vector<int>{4});
    // Touching the floor clears the memory of the last contact, so the same stand may offer again.
    // Without a touch in between, the second contact above brought nothing.
    Touch(Platform(0));
    Touch(skinAd);
    EXPECT_EQ(m_hud->unlockOffers, (std::vector<int>{4, 4}));
}

TEST_F(PlayerRules, KeyKClosesTheHudAndOpensTheLevelCompleteForm) {
    StartOnCheckpoints(2);
    Hold(eng::KeyCode::K);
    Tick();
    Release(eng::KeyCode::K);
    Tick(5);
    std::vector<std::string> opened;
    for (const auto& line : Events("form_open")) opened.push_back(line["asset"].get<std::string>());
    // The list covers the whole run, so it also fails if the start of the run or the closing of
    // the HUD opens another form.
    EXPECT_EQ(opened, std::vector<std::string>{"GameWinForm"});
}

TEST_F(PlayerRules, WearsSkinZeroForASkinOutsideTheLoadedOnes) {
    StartOnCheckpoints(1);
    Tick();
    // Reads the children after a tick; without it a replaced skin would still be listed beside the
    // new one.
    const auto worn = [&] {
        Tick();  // the skin taken off goes at the end of the frame
        std::vector<std::string> names;
        for (const auto& child : m_rig.modelRoot->Children()) names.push_back(child->Name());
        return names;
    };
    // Prefab names count from 1 and skins from 0, so skin 3 wears "Character_4_Prefab". Indexes 20
    // and -1 both fall back to skin 0.
    EXPECT_EQ(worn(), std::vector<std::string>{"Character_1_Prefab"});  // the save's skin 0
    m_player->SetSkin(3);
    EXPECT_EQ(worn(), std::vector<std::string>{"Character_4_Prefab"});
    m_player->SetSkin(20);
    EXPECT_EQ(worn(), std::vector<std::string>{"Character_1_Prefab"});
    m_player->SetSkin(-1);
    EXPECT_EQ(worn(), std::vector<std::string>{"Character_1_Prefab"});
}

}  // namespace

namespace {

struct RuleOrderCase {
    const char* name;  // of the touched solid, which also carries a skin pickup
    bool dies;
    bool offersSkin;
};

// GoogleTest finds this by its name and prints the row as the object's name instead of its raw
// bytes.
void PrintTo(const RuleOrderCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerRuleOrder : public PlayerRules, public testing::WithParamInterface<RuleOrderCase> {};

// The first rule whose name test passes decides, even when its further condition fails: standing on the floor
// (flags "below" only), a ladder name climbs nothing and nothing else happens.
TEST_P(PlayerRuleOrder, TheFirstNameThatMatchesDecides) {
    const RuleOrderCase& c = GetParam();
    StartOnCheckpoints(2);
    Tick(5);
    // Fixes the condition the ladder rows rest on: the runner touches the floor and nothing at its
    // sides.
    ASSERT_EQ(static_cast<int>(m_player->characterController->GetCollisionFlags()), eng::kCollisionBelow);
    eng::SceneObject* solid = m_course->Box(c.name, {10, 0.5f, 0}, {1, 1, 1});
    solid->AddComponent<UnLockSkin>()->skinNum = 7;
    Touch(solid);
    EXPECT_EQ(m_player->isPlatformStart, c.dies);
    EXPECT_FALSE(m_player->IsInState<LadderState>());
    EXPECT_EQ(m_hud->unlockOffers, c.offersSkin ? std::vector<int>{7} : std::vector<int>{});
}

// The rows pin the order of the rules. "Ladder" and "ModelRoot" are tested before "Kill", so those
// runners live; "Kill" is tested before "SkinAd", so "KillSkinAd" kills and offers nothing.
// "Platform_Fade" also hides the skin offer, and "SkinAdStand" gets through to it.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerRuleOrder,
    testing::Values(RuleOrderCase{"LadderKill", false, false}, RuleOrderCase{"ModelRootKill", false, false},
                    RuleOrderCase{"KillSkinAd", true, false}, RuleOrderCase{"PlatformGlassChildKill", true, false},
                    RuleOrderCase{"Platform_FadeSkinAd", false, false}, RuleOrderCase{"SkinAdStand", false, true}));

}  // namespace

namespace {

// The level-complete restart: checkpoint 0 as the respawn platform, then a death without effects.
TEST_F(PlayerRules, ASilentDeathPlaysNothingAndRespawnsOnTheGivenPlatformCountingTheDeath) {
    StartOnCheckpoints(3);
    Touch(Platform(2));
    const size_t sounds = SoundIds().size();
    // The held platform and the controller's index move back together. The respawn below then
    // lands at z 0, not at z 12 where checkpoint 2 stands.
    m_player->characterCollider->platformStartObj = Platform(0);
    m_controller->curPlatformStartIndex = 0;
    m_player->PlatformStart(false);
    EXPECT_TRUE(m_player->isPlatformStart);
    EXPECT_FALSE(m_player->dieEff->IsPlaying());
    EXPECT_EQ(SoundIds().size(), sounds);
    TickSeconds(1.1f);
    ASSERT_EQ(Events("respawn").size(), 1u);
    EXPECT_NEAR(BodyPosition().z, 0, 0.01f);
    // Without effects the death still counts: the touch had set the count to 0, and the respawn
    // makes it 1.
    EXPECT_EQ(m_controller->curDieNum, 1);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
}

}  // namespace
