/*
 * Drives the start-up procedures from preload to scene change to game load, with the test
 * supplying the load results by hand. On entry the preload requests its assets and keeps a loaded
 * flag for each; success events that name the preload as requester set those flags. Events are
 * queued and delivered by a Tick, so the usual pattern is to fire, tick and then look at the
 * current procedure. Once all flags are set, the scene change takes over and waits for the shared
 * game resources. A load that fails stops the application instead.
 */
#include "shell/startup_procedures.h"

#include "engine/core/log.h"
#include "framework/core/procedure_manager.h"
#include "framework/load_events.h"
#include "framework_fixture.h"
#include "shell/asset_utility.h"
#include "shell/data_table_extension.h"
#include "shell/game_resources.h"

#include <algorithm>
#include <tuple>

namespace {

// An empty destination: its class name as the current procedure shows that the scene change has
// handed over.
class StubGameLoad : public fw::ProcedureBase {};

// Desktop: loads wait for a resource initialisation nobody starts, so the test alone decides which load
// reports success, and when.
class PreloadTest : public FrameworkFixture {
protected:
    eng::Platform RunningPlatform() const override { return eng::Platform::Desktop; }

    void SetUp() override {
        FrameworkFixture::SetUp();
        // GameResources is shared by the process, so leftovers from another test could satisfy the
        // wait in ProcedureChangeScene too early.
        GameResources& resources = GameResources::Instance();
        resources.textConfig.reset();
        resources.imageConfig.reset();
        resources.skins.clear();
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<Vostrel::ProcedurePreload>());
        procedures.push_back(std::make_unique<Vostrel::ProcedureChangeScene>());
        procedures.push_back(std::make_unique<StubGameLoad>());
        ASSERT_TRUE(m_procedures.Initialize(Vostrel::GameEntry::Fsm()->Manager(), std::move(procedures)));
        // The scene change learns its successor by type, which lets the stub take the place of the
        // real game load. This has to be set before the hand-over.
        Vostrel::ProcedureChangeScene::SetGameLoadProcedure(typeid(StubGameLoad));
        m_procedures.StartProcedure<Vostrel::ProcedurePreload>();
        // The tests need this pointer twice: to read the loaded flags, and as the requester that
        // makes an event count as the preload's own.
        m_preload = m_procedures.GetProcedure<Vostrel::ProcedurePreload>();
    }

    void TearDown() override {
        // The procedures stop first, while the framework whose state-machine manager they were
        // initialised with is still up.
        m_procedures.Shutdown();
        FrameworkFixture::TearDown();
    }

    // Reports success for any asset, the config included: the preload matches on asset name and
    // requester. The event is only queued here and takes effect at the next Tick.
    void Succeed(const std::string& asset, const fw::UserData& requester) {
        Vostrel::GameEntry::Event()->Fire(fw::UserData(this),
                                          fw::LoadDataTableSuccessEventArgs::Create(asset, 0, requester));
    }

    std::string Current() const { return m_procedures.CurrentProcedure()->ClassName(); }

    fw::ProcedureManager m_procedures;
    Vostrel::ProcedurePreload* m_preload = nullptr;
};

TEST_F(PreloadTest, WaitsForTheConfigAndAllFourTablesAndOnlyItsOwnLoads) {
    const std::vector<std::string> expected = {Vostrel::AssetUtility::GetConfigAsset("DefaultConfig", false),
                                               Vostrel::AssetUtility::GetDataTableAsset("Entity", false),
                                               Vostrel::AssetUtility::GetDataTableAsset("Scene", false),
                                               Vostrel::AssetUtility::GetDataTableAsset("UIForm", false),
                                               Vostrel::AssetUtility::GetDataTableAsset("Sound", false)};
    std::vector<std::string> tracked;
    for (const auto& [asset, loaded] : m_preload->LoadedFlags()) tracked.push_back(asset);
    // The flags come out ordered by asset name, so the expected list is sorted to match. The
    // unsorted one is kept for the order of the events below.
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(tracked, sorted);

    // Another requester's loads of the same assets change nothing.
    int otherRequester = 0;
    // The address of a local serves as a requester that can't equal the preload's.
    for (const auto& asset : expected) Succeed(asset, fw::UserData(&otherRequester));
    Tick(3);
    for (const auto& [asset, loaded] : m_preload->LoadedFlags()) EXPECT_FALSE(loaded) << asset;
    EXPECT_EQ(Current(), "ProcedurePreload");

    // Stops one short: with five assets, i runs from 0 to 3 and the "Sound" table stays
    // outstanding, which must hold the preload back.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) Succeed(expected[i], fw::UserData(m_preload));
    Tick(3);
    EXPECT_EQ(Current(), "ProcedurePreload");

    Succeed(expected.back(), fw::UserData(m_preload));
    // A single Tick both delivers the last event and switches the procedure.
    Tick();
    EXPECT_EQ(Current(), "ProcedureChangeScene");
}

TEST_F(PreloadTest, HandOverWaitsForBothLocalizationAssets) {
    // Loops over a copy of the flags, so the events it fires can't disturb the iteration.
    for (const auto& [asset, loaded] : std::map<std::string, bool>(m_preload->LoadedFlags())) {
        Succeed(asset, fw::UserData(m_preload));
    }
    Tick();
    ASSERT_EQ(Current(), "ProcedureChangeScene");

    GameResources& resources = GameResources::Instance();
    resources.textConfig = std::make_shared<TextConfig>();
    // Text config and skins are now present and only the image config is missing, so the three
    // frames below must not hand over.
    for (int n = 1; n <= 14; ++n) {
        auto skin = std::make_shared<eng::Template>();
        skin->name = "Character_" + std::to_string(n) + "_Prefab";
        resources.AddSkin(skin);
    }
    Tick(3);
    EXPECT_EQ(Current(), "ProcedureChangeScene");

    resources.imageConfig = std::make_shared<ImageConfig>();
    Tick();
    EXPECT_EQ(Current(), "StubGameLoad");
    // Clears the shared resources again, so that tests after this one don't find them filled.
    resources.textConfig.reset();
    resources.imageConfig.reset();
    resources.skins.clear();
}

// A table the preload asks for that can not even start loading ends the start-up, as a failed load does,
// instead of leaving the preload waiting for it.
TEST_F(PreloadTest, ARefusedTableLoadStopsTheStartUp) {
    // Table name, whether the data-table component is there, and what the stop says.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"Music", true, "there is no row type 'Vostrel.DRMusic'"},
        {"Sound_A_B", true, "a table name has at most one '_'"},
        {"", true, "the data table's name is empty"},
        {"Entity", true, "'Entity' already exists"},  // the preload asked for it on entry
        {"Sound_Extra", false, "there is no data-table component"},
    };
    for (const auto& [name, withComponent, reason] : cases) {
        SCOPED_TRACE(name);
        // Clears the quit request left by the previous case, which would otherwise fail the check
        // that nothing has stopped yet.
        eng::Application::Reset();
        // A new capture for each case, so a message from an earlier one can't satisfy the checks.
        eng::LogCapture log;
        const std::string asset = Vostrel::AssetUtility::GetDataTableAsset(name, false);
        if (withComponent) {
            m_preload->LoadDataTable(name);
        } else {
            // Calls the extension directly, because a null component has to be passed in. The
            // preload is still named as requester, so it treats the failure as its own.
            Vostrel::DataTableExtension::LoadDataTable(nullptr, name, asset, fw::UserData(m_preload));
        }
        EXPECT_FALSE(eng::Application::QuitRequested()) << "the failure arrives through the event pool";
        Tick();
        EXPECT_TRUE(eng::Application::QuitRequested());
        EXPECT_EQ(eng::Application::ExitCode(), 1);
        EXPECT_TRUE(log.Contains("Start-up stopped: '" + asset + "' failed to load", eng::LogLevel::Error))
            << log.Text();
        EXPECT_TRUE(log.Contains(reason, eng::LogLevel::Error)) << log.Text();
        EXPECT_EQ(Current(), "ProcedurePreload");
    }
}

TEST_F(PreloadTest, LeavingUnsubscribesEveryHandler) {
    const int success = fw::LoadDataTableSuccessEventArgs::EventId();
    // Exactly one subscription after entry. This gives the zero at the end its meaning, since that
    // could otherwise hold without any handler having been added.
    EXPECT_EQ(Vostrel::GameEntry::Event()->Count(success), 1);
    for (const auto& [asset, loaded] : std::map<std::string, bool>(m_preload->LoadedFlags())) {
        Succeed(asset, fw::UserData(m_preload));
    }
    Tick();
    EXPECT_EQ(Vostrel::GameEntry::Event()->Count(success), 0);
    // No failure event was fired here, so its handler too must go on leaving, not on first use.
    EXPECT_EQ(Vostrel::GameEntry::Event()->Count(fw::LoadConfigFailureEventArgs::EventId()), 0);
}

}  // namespace
