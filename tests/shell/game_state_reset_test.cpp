// ResetGameState: the game's statics, and through the framework's reset the engine's, read as in a fresh program
// afterwards.
#include "engine/core/application.h"
#include "engine/scene/template.h"
#include "framework/core/reference_pool.h"
#include "shell/custom_event.h"
#include "shell/entity_extension.h"
#include "shell/game_data_values.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/game_state.h"
#include "shell/save_data.h"
#include "tests/shell/game_state_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

class GameStateResetTest : public Vostrel::test::GameStateTest {};

// Moves each piece of state away from its starting value first, since a reset that did nothing
// would otherwise pass.
TEST_F(GameStateResetTest, ResetPutsBackWhatAFreshProgramSees) {
    // The reference is used again after the reset, so the reset has to change this same instance
    // instead of replacing it.
    SaveData& save = SaveData::Instance();
    save.isSave = true;
    save.sfx = false;
    save.coin = 40;
    save.levelUnlock[1] = true;
    GameResources::Instance().skins.push_back(std::make_shared<eng::Template>());
    GameMgr::isGame = true;
    GameMgr::level = 2;
    GameMgr::sceneName = "NewPrisonTower";
    GameMgr::showSkin = 3;
    GameMgr::qorinAdMgr().rewardVideoCallBack.onSuccess = [] {};
    // Uses up one id; getting -1 after the reset shows that the counter began again.
    Vostrel::EntityExtension::GenerateSerialId();
    // One microsecond past the epoch is a time the real clock will not return, so any other
    // reading below proves that the pinned clock is gone.
    const Vostrel::LocalDateTime pinned{std::chrono::microseconds(1)};
    Vostrel::LocalClock::Set([pinned] { return pinned; });
    // Releasing the event leaves one unused object in the pool, which the reset must drop for the
    // count to read 0.
    fw::ReferencePool::Release(Vostrel::CustomEvent::Create("left over"));
    eng::Application::SetDataPath("/elsewhere");

    Vostrel::ResetGameState();

    EXPECT_FALSE(save.isSave);
    // Not all defaults are zero: sound effects start switched on, and showSkin below starts at -1.
    EXPECT_TRUE(save.sfx);
    EXPECT_EQ(save.coin, 0);
    EXPECT_FALSE(save.levelUnlock[1]);
    EXPECT_TRUE(GameResources::Instance().skins.empty());
    EXPECT_FALSE(GameMgr::isGame);
    EXPECT_EQ(GameMgr::level, 0);
    EXPECT_TRUE(GameMgr::sceneName.empty());
    EXPECT_EQ(GameMgr::showSkin, -1);
    EXPECT_FALSE(GameMgr::qorinAdMgr().rewardVideoCallBack.onSuccess);
    EXPECT_EQ(Vostrel::EntityExtension::GenerateSerialId(), -1);
    EXPECT_NE(Vostrel::LocalClock::Now(), pinned);
    EXPECT_EQ(fw::ReferencePool::UnusedCount<Vostrel::CustomEvent>(), 0);
    EXPECT_EQ(eng::Application::DataPath(), "GameMain") << "the engine's state is reset too";
}

}  // namespace
