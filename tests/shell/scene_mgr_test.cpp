/*
 * Drives SceneMgr frame by frame through its held loads. LoadSceneAsync accepts one request at a
 * time, isLoaded turns true when the scene is ready, and the scene stays held until isActiveScene
 * is set. Only then is it activated, after which asyncLoadedCallback runs and the next request is
 * accepted. The scenes are small files in a temporary data folder, each with a WakeNote that
 * records its Awake, so a test can tell a held scene from an activated one.
 */
#include "shell/scene_mgr.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/scene_loading.h"
#include "tests/shell/framework_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Notes the Awake of every scene-file object, by label.
class WakeNote : public eng::Component {
public:
    // Filled from the scene file through the field registered in SetUp, in time for Awake to
    // record it.
    std::string label;
    // Shared by all instances and kept between tests, so SetUp has to empty it.
    static inline std::vector<std::string> s_woken;

protected:
    void Awake() override { s_woken.push_back(label); }
};

// Makes a scene with a single root object whose label is the scene's name: "Level" holds
// LevelRoot, which reports "Level" when it wakes.
std::string SceneFile(const std::string& name) {
    return nlohmann::json{
        {"name", name},
        {"objects",
         {{{"name", name + "Root"}, {"components", {{{"type", "SceneMgrTest.WakeNote"}, {"label", name}}}}}}}}
        .dump();
}

class SceneMgrTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The scene files name the component by this text, so it must be registered before any of
        // them is loaded.
        eng::ComponentRegistry::Register<WakeNote>("SceneMgrTest.WakeNote").Field("label", &WakeNote::label);
        WakeNote::s_woken.clear();
        for (const char* name : {"Level", "Other", "Third"}) {
            m_data.Write(std::string("Scenes/") + name + ".scene.json", SceneFile(name));
        }
        // From here on scene names are looked up in the temporary folder, where Level, Other and
        // Third exist and Missing does not. The boot scene is already loaded and stays.
        eng::Application::SetDataPath(m_data.Path());
        m_mgr = eng::SceneObject::Create("SceneMgr")->AddComponent<SceneMgr>();
        Tick();
    }

    // Ticks until `done` holds, at most `limit` frames; whether it came to hold.
    bool TickUntil(const std::function<bool()>& done, int limit = 20) {
        // The condition is tested before each frame, so one that already holds costs no tick; the
        // return tests it again after the last one.
        for (int i = 0; i < limit && !done(); ++i) Tick();
        return done();
    }

    // One load released at once, ticked through to its callback.
    void LoadAndRelease(const std::string& name) {
        ASSERT_TRUE(m_mgr->LoadSceneAsync(name, eng::LoadSceneMode::Additive));
        // Set in the same frame as the request, so the load is never held and activates as soon as
        // it is ready.
        m_mgr->isActiveScene = true;
        ASSERT_TRUE(TickUntil([&] { return eng::Subsystems::Get<eng::SceneManager>().GetSceneByName(name) != nullptr; }));
        // The scene can be found by name before the callback has run, so a few more frames are
        // needed to reach the callback.
        Tick(3);
    }

    eng::Scene* Loaded(const std::string& name) const { return eng::Subsystems::Get<eng::SceneManager>().GetSceneByName(name); }

    test_support::TempDir m_data{"parkour_scene_mgr"};
    eng::LogCapture m_log;
    SceneMgr* m_mgr = nullptr;
};

TEST_F(SceneMgrTest, WakesAsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(SceneMgr::instance.Get(), m_mgr);
    // Objects in the persistent scene are not unloaded with the others, which is what lets the
    // manager outlive the Single load below.
    EXPECT_EQ(m_mgr->GetSceneObject()->GetScene(), &eng::Subsystems::Get<eng::SceneManager>().PersistentScene());
    std::string error;
    ASSERT_NE(eng::LoadScene("Level", eng::LoadSceneMode::Single, &error), nullptr) << error;
    Tick();
    EXPECT_EQ(SceneMgr::instance.Get(), m_mgr);
}

TEST_F(SceneMgrTest, AHeldLoadStaysInactiveUntilIsActiveSceneIsSetAndTheCallbackSeesTheNewActiveScene) {
    std::vector<std::string> activeInCallback;
    ASSERT_TRUE(m_mgr->LoadSceneAsync("Level", eng::LoadSceneMode::Additive));
    // The callback is set after the request was accepted, which is early enough because it cannot
    // run within the request itself.
    m_mgr->asyncLoadedCallback = [&] { activeInCallback.push_back(eng::GetActiveScene()->Name()); };
    EXPECT_FALSE(m_mgr->isLoaded);

    ASSERT_TRUE(TickUntil([&] { return m_mgr->isLoaded; }));
    // Far more frames than a load needs, to show that the hold does not run out by itself.
    Tick(90);
    EXPECT_EQ(Loaded("Level"), nullptr) << "held while isActiveScene is false";
    EXPECT_TRUE(WakeNote::s_woken.empty());
    EXPECT_TRUE(activeInCallback.empty());

    m_mgr->isActiveScene = true;
    ASSERT_TRUE(TickUntil([&] { return !activeInCallback.empty(); }, 5));
    EXPECT_THAT(activeInCallback, ElementsAre("Level"));
    EXPECT_THAT(WakeNote::s_woken, ElementsAre("Level"));
    EXPECT_NE(Loaded("Boot"), nullptr) << "the additive load keeps the boot scene";
    // The boot scene and Level.
    EXPECT_EQ(eng::LoadedSceneCount(), 2);
    Tick(10);
    EXPECT_EQ(activeInCallback.size(), 1u) << "once per load";
}

TEST_F(SceneMgrTest, TheCallbackRunsAgainForALaterLoadWhenNotReplaced) {
    int calls = 0;
    ASSERT_TRUE(m_mgr->LoadSceneAsync("Level", eng::LoadSceneMode::Additive));
    m_mgr->asyncLoadedCallback = [&] { ++calls; };
    m_mgr->isActiveScene = true;
    ASSERT_TRUE(TickUntil([&] { return calls == 1; }));

    // The helper sets no callback, so the one from the first load must still be in place for the
    // count to reach 2.
    LoadAndRelease("Other");
    EXPECT_EQ(calls, 2);
    int replaced = 0;
    ASSERT_TRUE(m_mgr->LoadSceneAsync("Third", eng::LoadSceneMode::Additive));
    m_mgr->asyncLoadedCallback = [&] { ++replaced; };
    m_mgr->isActiveScene = true;
    ASSERT_TRUE(TickUntil([&] { return replaced == 1; }));
    // A new callback takes the place of the old one; the two do not add up.
    EXPECT_EQ(calls, 2);
}

// A load counts as pending from the request until its callback has run. The test asks for another
// scene at each stage in between, and each refusal must leave isLoaded, isActiveScene and the
// callback as they were.
TEST_F(SceneMgrTest, ARequestWhileALoadIsPendingIsRefusedAndLeavesThePendingLoadAlone) {
    int calls = 0;
    ASSERT_TRUE(m_mgr->LoadSceneAsync("Level", eng::LoadSceneMode::Additive));
    m_mgr->asyncLoadedCallback = [&] { ++calls; };

    // Refused in the request's own frame, while loading, while held, and while activating.
    EXPECT_FALSE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive));
    Tick();
    EXPECT_FALSE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive));
    ASSERT_TRUE(TickUntil([&] { return m_mgr->isLoaded; }));
    EXPECT_FALSE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive));
    EXPECT_TRUE(m_mgr->isLoaded) << "a refused request resets nothing";
    EXPECT_TRUE(m_log.Contains("'Other' is refused", eng::LogLevel::Warn)) << m_log.Text();
    m_mgr->isActiveScene = true;
    ASSERT_TRUE(TickUntil([&] { return Loaded("Level") != nullptr; }));
    // Stops in the gap between the scene being loaded and the callback running, the last stage at
    // which a request is still refused.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive));
    EXPECT_TRUE(m_mgr->isActiveScene);

    ASSERT_TRUE(TickUntil([&] { return calls == 1; }));
    Tick(10);
    EXPECT_EQ(calls, 1);
    // The refused requests were dropped, not queued for later.
    EXPECT_EQ(Loaded("Other"), nullptr);
    EXPECT_THAT(WakeNote::s_woken, ElementsAre("Level"));
    EXPECT_TRUE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive)) << "accepted once the action ran";
}

TEST_F(SceneMgrTest, TwoRequestsInOneFrameStartOneLoad) {
    // Forgets the loads made during set-up, so the trace checked below starts with this test.
    m_trace.clear();
    EXPECT_TRUE(m_mgr->LoadSceneAsync("Level", eng::LoadSceneMode::Additive));
    EXPECT_FALSE(m_mgr->LoadSceneAsync("Other", eng::LoadSceneMode::Additive));
    m_mgr->isActiveScene = true;
    // Enough frames for a second load to show up if the refused request had started one.
    Tick(30);
    EXPECT_NE(Loaded("Level"), nullptr);
    EXPECT_EQ(Loaded("Other"), nullptr);
    EXPECT_THAT(TraceValues("scene_loaded", "name"), ElementsAre("Level"));
}

TEST_F(SceneMgrTest, EveryNewlyLoadedSceneBecomesTheActiveScene) {
    m_trace.clear();
    LoadAndRelease("Level");
    EXPECT_EQ(eng::GetActiveScene(), Loaded("Level"));

    std::string error;
    // Loaded through the engine directly, past the manager, and the active scene must follow all
    // the same.
    ASSERT_NE(eng::LoadScene("Other", eng::LoadSceneMode::Additive, &error), nullptr) << error;
    EXPECT_EQ(eng::GetActiveScene(), Loaded("Other")) << "an immediate load too";
    ASSERT_TRUE(m_mgr->LoadScene("Third", eng::LoadSceneMode::Additive));
    EXPECT_EQ(eng::GetActiveScene(), Loaded("Third"));
    // The boot scene plus the three loaded here.
    EXPECT_EQ(eng::LoadedSceneCount(), 4) << "the boot scene stays loaded";
    EXPECT_THAT(TraceValues("scene_active", "name"), ElementsAre("Level", "Other", "Third"));

    // A direct load can report failure at once through its return value, unlike the asynchronous
    // one in the next test.
    EXPECT_FALSE(m_mgr->LoadScene("Missing", eng::LoadSceneMode::Additive));
    EXPECT_TRUE(m_log.Contains("Missing", eng::LogLevel::Error));
}

TEST_F(SceneMgrTest, ALoadTheEngineCannotDoEndsThePendingStateWithoutTheCallback) {
    int calls = 0;
    // The request is accepted even though no such scene exists; the failure comes out only while
    // frames run.
    ASSERT_TRUE(m_mgr->LoadSceneAsync("Missing", eng::LoadSceneMode::Additive));
    m_mgr->asyncLoadedCallback = [&] { ++calls; };
    m_mgr->isActiveScene = true;
    Tick(5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m_log.Contains("Missing", eng::LogLevel::Error)) << m_log.Text();
    // Would fail in its first assertion if the failed load still counted as pending. The callback
    // set above was not used up, so this load runs it for the first time.
    LoadAndRelease("Level");
    EXPECT_EQ(calls, 1) << "the next load is accepted and calls back";
}

}  // namespace
