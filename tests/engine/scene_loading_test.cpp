/*
 * Checks when scene loads and unloads take effect, in which order, and what a failed one leaves
 * untouched. The fixture writes small scene files into a temporary data root, and components built
 * from those files note their hooks in static journals. Outside a frame LoadScene finishes before
 * it returns; inside a frame, and for the async calls, the change waits for the scene step at the
 * end of a tick. Tests therefore ask, tick, and then compare the journal, the loaded scenes and
 * the "scene_" trace lines. The static journals outlive a test and are cleared in SetUp.
 */
#include "engine/scene/scene_loading.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/routine/routine.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// A scene-file component that writes its lifecycle into one journal as "<label>.<Hook>".
class LoadProbe : public Component {
public:
    // Filled from the scene file through the field registered in SetUp, and already set when Awake
    // runs, since "level.Awake" carries it.
    std::string label;
    // Static because the loader creates these components from the file, which leaves a test no
    // chance to hand them a journal.
    static inline std::vector<std::string> s_journal;

protected:
    void Awake() override { s_journal.push_back(label + ".Awake"); }
    void OnEnable() override { s_journal.push_back(label + ".OnEnable"); }
    void Start() override { s_journal.push_back(label + ".Start"); }
    // OnDisable is not noted, so unloading an awake probe adds a single line, "<label>.OnDestroy".
    void OnDestroy() override { s_journal.push_back(label + ".OnDestroy"); }
};

// A component added in code that notes its per-frame hooks as "<label>.<Hook>" and runs test code from them.
class FrameProbe : public Component {
public:
    std::string label;
    // May be set after AddComponent: these hooks first run in a later tick, so a callback assigned
    // right after attaching is not missed.
    std::function<void()> onStart, onUpdate, onLateUpdate;
    // Kept apart from LoadProbe's journal, so tests that compare that one exactly are not
    // disturbed by per-frame lines.
    static inline std::vector<std::string> s_frames;

protected:
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDestroy() override { s_frames.push_back(label + ".OnDestroy"); }

private:
    void Note(const char* hook, const std::function<void()>& then) {
        // Written before the callback runs, so the hook that asks for a load is on record ahead of
        // anything the request causes. An empty callback is skipped because calling an empty
        // std::function throws.
        s_frames.push_back(label + "." + hook);
        if (then) then();
    }
};

// A scene-file component that loads the scene named `next` from its Awake.
class Chainer : public Component {
public:
    std::string next;
    // Starts as true, the value the test rejects, so a false proves that Awake really ran.
    static inline bool s_nextLoadedInAwake = true;

protected:
    void Awake() override {
        Scene* scene = LoadScene(next, LoadSceneMode::Additive, nullptr);
        // A failed load gives false as well, so the test also looks up the second scene by name.
        s_nextLoadedInAwake = scene && scene->IsLoaded();
    }
};

// Takes the function by value: the caller's argument is gone by the time the routine resumes, and
// a reference parameter would dangle. The function runs once and the routine ends.
Routine RunAfter(std::function<void()> fn, bool endOfFrame) {
    if (endOfFrame) {
        co_await EndOfFrame{};
    } else {
        co_await NextFrame{};
    }
    fn();
}

// One root with a probe; `hidden` adds a second root that the file keeps inactive.
std::string SceneFile(const std::string& name, const std::string& label, bool hidden = false) {
    nlohmann::json objects = nlohmann::json::array();
    // The number of braces matters to nlohmann::json: a list of string-led pairs becomes an
    // object, and the extra outer pair around it makes "components" an array with one entry.
    objects.push_back(
        {{"name", name + "Root"}, {"components", {{{"type", "SceneLoadingTest.Probe"}, {"label", label}}}}});
    if (hidden) {
        // The hidden probe has its own label, "<label>-hidden", so it would show up in the exact
        // journal comparisons if it ever woke.
        objects.push_back({{"name", name + "Hidden"},
                           {"active", false},
                           {"components", {{{"type", "SceneLoadingTest.Probe"}, {"label", label + "-hidden"}}}}});
    }
    return nlohmann::json{{"name", name}, {"objects", objects}}.dump();
}

class SceneLoadingTest : public eng::test::EngineTest {
protected:
    void SetUp() override {
        // The name must match the "type" written by SceneFile. It has to be registered before the
        // first load, because an unknown component type makes a load fail.
        ComponentRegistry::Register<LoadProbe>("SceneLoadingTest.Probe").Field("label", &LoadProbe::label);
        LoadProbe::s_journal.clear();
        FrameProbe::s_frames.clear();
        Application::SetDataPath(m_dir.Path());
        m_dir.Write("Scenes/Boot.scene.json", SceneFile("Boot", "boot"));
        m_dir.Write("Scenes/Level.scene.json", SceneFile("Level", "level", true));
        m_dir.Write("Scenes/Other.scene.json", SceneFile("Other", "other"));
        // Keeps the scene events as (event, name) pairs. The name is read after the filter, so
        // other trace events need not have one.
        m_traceListener = Trace::AddListener([this](const std::string& line) {
            auto json = nlohmann::json::parse(line);
            const std::string event = json["event"];
            if (event.starts_with("scene_")) m_sceneTrace.emplace_back(event, json["name"].get<std::string>());
        });
    }
    // Stops listening before the members are destroyed. m_sceneTrace is declared after m_runtime
    // and so is destroyed first; lines traced while the runtime shuts down must not reach it.
    void TearDown() override { m_traceListener.Disconnect(); }

    Scene* LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive) {
        std::string error;
        Scene* scene = LoadScene(name, mode, &error);
        // Reports and carries on, as a function that returns a value cannot use ASSERT. After a
        // failure the caller gets a null scene.
        EXPECT_NE(scene, nullptr) << error;
        return scene;
    }

    // Ticks until the operation is done, at most `limit` frames; the number of frames it took.
    int TickUntilDone(const AsyncOperation& op, int limit = 10) {
        int frames = 0;
        // The limit ends the loop for an operation that cannot finish, such as one still held by
        // allowSceneActivation. An operation that is already done takes 0 frames.
        while (!op.isDone() && frames < limit) {
            m_runtime.Tick();
            ++frames;
        }
        EXPECT_TRUE(op.isDone()) << op.SceneName() << " not done after " << limit << " frames";
        return frames;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime.Tick();
    }

    std::vector<std::string> TakeJournal() { return std::exchange(LoadProbe::s_journal, {}); }
    SceneManager& Scenes() { return m_runtime.Scenes(); }

    test_support::TempDir m_dir{"parkour_scene_loading"};
    LogCapture m_log;
    Runtime m_runtime;
    std::vector<std::pair<std::string, std::string>> m_sceneTrace;
    Connection m_traceListener;
};

TEST_F(SceneLoadingTest, AHeldAdditiveLoadWaitsInactiveAtTheHeldProgressUntilAllowed) {
    Scene* boot = LoadNow("Boot");
    Tick();
    TakeJournal();
    auto op = LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Set before the first tick, so the load has no chance to activate before it is held.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);

    Tick();
    EXPECT_GT(op->progress(), 0.0f);
    // After one tick the load has begun but has not reached the held value, so reading the scene
    // is spread over more than one frame.
    EXPECT_LT(op->progress(), AsyncOperation::kHeldProgress);
    for (int frame = 0; frame < 120; ++frame) {
        Tick();
        // Compared exactly: a held load rests on the constant and does not creep towards 1 however
        // long it waits.
        ASSERT_EQ(op->progress(), AsyncOperation::kHeldProgress) << "frame " << frame;
        ASSERT_FALSE(op->isDone());
    }
    EXPECT_TRUE(TakeJournal().empty()) << "nothing of the held scene wakes";
    // Boot alone. Until activation the held scene is neither counted nor found by name, and its
    // objects are not found either.
    EXPECT_EQ(LoadedSceneCount(), 1);
    EXPECT_EQ(Scenes().GetSceneByName("Level"), nullptr);
    EXPECT_EQ(Scenes().FindObject("LevelRoot"), nullptr);

    op->allowSceneActivation = true;
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->HasError());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    // No "level-hidden" line: the probe under the inactive root is loaded but does not wake.
    EXPECT_THAT(TakeJournal(), ElementsAre("level.Awake", "level.OnEnable"));
    Scene* level = Scenes().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsLoaded());
    EXPECT_EQ(LoadedSceneCount(), 2);
    EXPECT_EQ(GetActiveScene(), boot) << "an additive load leaves the active scene alone";
    ASSERT_NE(level->FindRoot("LevelHidden"), nullptr);
    EXPECT_FALSE(level->FindRoot("LevelHidden")->ActiveSelf()) << "a root the file keeps inactive stays so";

    Tick();
    // Activation comes in the scene step, after the Starts phase of that frame has passed, so
    // Start follows one frame later.
    EXPECT_THAT(TakeJournal(), ElementsAre("level.Start"));
}

TEST_F(SceneLoadingTest, TheSceneLoadedListenerRunsDuringActivationBeforeTheOperationReadsDone) {
    LoadNow("Boot");
    Tick();
    TakeJournal();
    auto op = LoadSceneAsync("Level", LoadSceneMode::Additive);
    // A copy of the state as the listener sees it. Read after the tick, the same queries would
    // show the finished load instead.
    struct Seen {
        std::string name;
        LoadSceneMode mode;
        bool done;
        bool loaded;
        std::vector<std::string> journal;
    };
    std::vector<Seen> seen;
    const Connection listener = Scenes().SceneLoaded().Connect([&](Scene& scene, LoadSceneMode mode) {
        seen.push_back({scene.Name(), mode, op->isDone(), scene.IsLoaded(), LoadProbe::s_journal});
    });

    const int frames = TickUntilDone(*op);
    EXPECT_GT(frames, 1) << "the load runs over frames";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Level");
    EXPECT_EQ(seen[0].mode, LoadSceneMode::Additive);
    // The listener runs inside the activation: the scene already reads as loaded while the
    // operation does not yet read as done.
    EXPECT_FALSE(seen[0].done);
    EXPECT_TRUE(seen[0].loaded);
    EXPECT_THAT(seen[0].journal, ElementsAre("level.Awake", "level.OnEnable")) << "the objects woke first";
}

TEST_F(SceneLoadingTest, ASingleLoadUnloadsTheOtherScenesOnActivationOnly) {
    LoadNow("Boot");
    LoadNow("Other");
    SceneObject* kept = SceneObject::Create("Kept");
    Scenes().DontDestroyOnLoad(kept);
    // Becomes empty if the object is destroyed, which lets the last check ask about it without
    // touching a dangling pointer.
    Ref<SceneObject> keptRef(kept);
    std::vector<std::string> unloaded;
    const Connection listener =
        Scenes().SceneUnloaded().Connect([&](Scene& scene) { unloaded.push_back(scene.Name()); });
    TakeJournal();

    auto op = LoadSceneAsync("Level", LoadSceneMode::Single);
    op->allowSceneActivation = false;
    Tick(5);
    EXPECT_EQ(LoadedSceneCount(), 2) << "held: the old scenes stay";
    EXPECT_TRUE(unloaded.empty());

    op->allowSceneActivation = true;
    TickUntilDone(*op);
    EXPECT_EQ(LoadedSceneCount(), 1);
    ASSERT_NE(GetActiveScene(), nullptr);
    EXPECT_EQ(GetActiveScene()->Name(), "Level");
    EXPECT_EQ(Scenes().GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(Scenes().GetSceneByName("Other"), nullptr);
    EXPECT_THAT(unloaded, ::testing::UnorderedElementsAre("Boot", "Other"));
    // Boot is active because it was loaded first and Other was added beside it. The order of the
    // remaining scenes is left open by the unordered match above.
    EXPECT_EQ(unloaded.back(), "Boot") << "the active scene goes last";
    EXPECT_THAT(TakeJournal(), ::testing::IsSupersetOf({"boot.OnDestroy", "other.OnDestroy", "level.Awake"}));
    EXPECT_TRUE(keptRef) << "the persistent scene survives";
}

struct MidFrameCase {
    const char* where;
    // Makes `ask` run once from that point of a frame, on a component of the scene the load will unload.
    std::function<void(FrameProbe&, std::function<void()>)> arm;
};

TEST_F(SceneLoadingTest, ASingleLoadAskedForDuringAFrameUnloadsNothingBeforeTheSceneStep) {
    // The rows cover component hooks and both kinds of routine wait, as a request from any of
    // these points has to wait for the same scene step.
    const MidFrameCase cases[] = {
        {"Update", [](FrameProbe& p, std::function<void()> ask) { p.onUpdate = std::move(ask); }},
        {"Start", [](FrameProbe& p, std::function<void()> ask) { p.onStart = std::move(ask); }},
        {"LateUpdate", [](FrameProbe& p, std::function<void()> ask) { p.onLateUpdate = std::move(ask); }},
        {"a routine after the next frame",
         [](FrameProbe& p, std::function<void()> ask) { p.StartRoutine(RunAfter(std::move(ask), false)); }},
        {"a routine at the end of the frame",
         [](FrameProbe& p, std::function<void()> ask) { p.StartRoutine(RunAfter(std::move(ask), true)); }},
    };
    for (const MidFrameCase& c : cases) {
        SCOPED_TRACE(c.where);
        // Loading Boot as Single from outside a frame also unloads the Level scene left by the
        // previous row, so each row starts from Boot alone.
        Scene* boot = LoadNow("Boot", LoadSceneMode::Single);
        Scene* other = LoadNow("Other");
        // The raw pointers dangle once the load has been applied; after the tick the test asks
        // these references whether the scenes still exist.
        Ref<Scene> bootRef(boot), otherRef(other);
        auto* asker = boot->FindRoot("BootRoot")->AddComponent<FrameProbe>();
        asker->label = "asker";
        // Updates after the asker: the frame pass still holds it when the asker asks.
        auto* bystander = other->FindRoot("OtherRoot")->AddComponent<FrameProbe>();
        bystander->label = "bystander";
        Scene* asked = nullptr;
        bool asking = false;
        struct SeenAfterAsking {
            int loadedScenes;
            bool otherLoaded;
            bool askedLoaded;
        } seen{};
        c.arm(*asker, [&] {
            // `asking` is set before the load and not cleared, so a hook that fires each frame
            // asks once, even if the load returns null.
            if (asking || asked) return;
            asking = true;
            std::string error;
            asked = LoadScene("Level", LoadSceneMode::Single, &error);
            EXPECT_NE(asked, nullptr) << error;
            // Taken while the frame is still running. The request returns a scene at once, but
            // Boot and Other are both still loaded and the new one is not.
            seen = {LoadedSceneCount(), other->IsLoaded(), asked && asked->IsLoaded()};
        });
        // Removes the previous row's lines; otherwise the search below would stop at that row's
        // "bystander.OnDestroy".
        FrameProbe::s_frames.clear();
        // The loop stops with the tick in which the request ran, so the checks see the state right
        // after that frame's scene step. The spare ticks leave room for a routine that resumes a
        // frame later.
        for (int frame = 0; frame < 3 && !asked; ++frame) Tick();
        ASSERT_NE(asked, nullptr) << "the ask ran";

        EXPECT_EQ(seen.loadedScenes, 2) << "nothing unloaded during the frame";
        EXPECT_TRUE(seen.otherLoaded);
        EXPECT_FALSE(seen.askedLoaded) << "the new scene comes in at the scene step";
        EXPECT_FALSE(bootRef) << "after the frame's scene step the old scenes are gone";
        EXPECT_FALSE(otherRef);
        EXPECT_EQ(LoadedSceneCount(), 1);
        EXPECT_EQ(GetActiveScene(), asked);
        EXPECT_TRUE(asked->IsLoaded());
        // The bystander ran every hook of the frame in which the load was asked for before it was destroyed.
        const auto& frames = FrameProbe::s_frames;
        const auto destroyed = std::find(frames.begin(), frames.end(), "bystander.OnDestroy");
        ASSERT_NE(destroyed, frames.end());
        // The search ends at the destroy entry and returns that position when nothing is found, so
        // being unequal means that LateUpdate came earlier. The two checks after it rule out a
        // second destroy and an Update on a destroyed component.
        EXPECT_NE(std::find(frames.begin(), destroyed, "bystander.LateUpdate"), destroyed);
        EXPECT_EQ(std::count(destroyed, frames.end(), "bystander.OnDestroy"), 1);
        EXPECT_EQ(std::find(destroyed + 1, frames.end(), "bystander.Update"), frames.end());
    }
}

struct QueuedCase {
    const char* what;
    // Runs in an Update; returns what the loaded scenes should be after the frame, active one first.
    std::function<std::vector<std::string>()> ask;
    const char* warning;  // part of a warning the scene step logs, or nullptr
};

TEST_F(SceneLoadingTest, ChangesAskedForDuringAFrameApplyInTheOrderAsked) {
    const QueuedCase cases[] = {
        {"a load, then making the loading scene active",
         [] {
             // Inside the frame the returned scene is not loaded yet, but it can already be passed
             // on. The load is applied first, so the scene is in by the time it is made active.
             Scene* other = LoadScene("Other", LoadSceneMode::Additive, nullptr);
             EXPECT_TRUE(SetActiveScene(other)) << "a scene waiting for the scene step may be made active";
             return std::vector<std::string>{"Other", "Boot"};
         },
         nullptr},
        {"a single load, then making a scene it unloads active",
         [] {
             LoadScene("Level", LoadSceneMode::Single, nullptr);
             // The request is accepted because Boot is still loaded at this point. The single load
             // queued ahead of it then unloads Boot, and the scene step can only log a warning.
             EXPECT_TRUE(SetActiveScene(GetActiveScene())) << "still loaded when asked";
             return std::vector<std::string>{"Level"};
         },
         "'Boot' did not become the active scene"},
        {"two single loads",
         [] {
             // Both are carried out in turn: Level replaces Boot and Other then replaces Level,
             // leaving the scene asked for last.
             LoadScene("Level", LoadSceneMode::Single, nullptr);
             LoadScene("Other", LoadSceneMode::Single, nullptr);
             return std::vector<std::string>{"Other"};
         },
         nullptr},
    };
    for (const QueuedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* boot = LoadNow("Boot", LoadSceneMode::Single);
        auto* asker = boot->FindRoot("BootRoot")->AddComponent<FrameProbe>();
        std::vector<std::string> expected;
        asker->onUpdate = [&] {
            // The filled list doubles as the mark that the row has asked, so `ask` must return at
            // least one name.
            if (expected.empty()) expected = c.ask();
        };
        // Created after the set-up loads, so the warnings counted below come from the tick alone.
        LogCapture log;
        Tick();
        ASSERT_FALSE(expected.empty()) << "the ask ran in the first frame";
        // Puts the active scene first to match what `ask` returns, then adds the others in index
        // order. The placeholder turns a missing active scene into a readable mismatch.
        std::vector<std::string> loaded{GetActiveScene() ? GetActiveScene()->Name() : "(none)"};
        for (int i = 0; i < LoadedSceneCount(); ++i) {
            if (Scenes().GetSceneAt(i) != GetActiveScene()) loaded.push_back(Scenes().GetSceneAt(i)->Name());
        }
        EXPECT_EQ(loaded, expected);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warn)) << log.Text();
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warn), 0) << log.Text();
        }
    }
}

TEST_F(SceneLoadingTest, OutsideAFrameWhatAnAwakeAsksForAppliesBeforeTheLoadReturns) {
    // The boot scene's probe loads another scene from its Awake, as a start-up scene may.
    m_dir.Write(
        "Scenes/Chained.scene.json",
        nlohmann::json{
            {"name", "Chained"},
            {"objects",
             {{{"name", "ChainedRoot"}, {"components", {{{"type", "SceneLoadingTest.Chainer"}, {"next", "Other"}}}}}}}}
            .dump());
    // Needed before the load below, since the file names this type.
    ComponentRegistry::Register<Chainer>("SceneLoadingTest.Chainer").Field("next", &Chainer::next);

    Scene* chained = LoadNow("Chained");
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(Chainer::s_nextLoadedInAwake) << "the load asked for in Awake waits for the one that woke it";
    EXPECT_TRUE(chained->IsLoaded());
    EXPECT_NE(Scenes().GetSceneByName("Other"), nullptr) << "and is in when the outer load returns";
    // The Chained root has a Chainer and no LoadProbe, so the journal holds lines from Other
    // alone.
    EXPECT_THAT(TakeJournal(), ElementsAre("other.Awake", "other.OnEnable"));
    // Chained becomes active as the first scene in, before it is reported as loaded. Other follows
    // once that load is complete and, being additive, causes no "scene_active" line.
    EXPECT_THAT(m_sceneTrace, ElementsAre(Pair("scene_active", "Chained"), Pair("scene_loaded", "Chained"),
                                          Pair("scene_loaded", "Other")));
}

struct UnloadCase {
    const char* how;
    std::function<std::shared_ptr<AsyncOperation>(Scene*)> start;
};

TEST_F(SceneLoadingTest, AnUnloadDestroysTheSceneInTheSceneStepAndMovesTheActiveScene) {
    const UnloadCase cases[] = {
        {"by name", [](Scene*) { return UnloadSceneAsync("Level"); }},
        {"by path", [](Scene* s) { return UnloadSceneAsync(s->Path()); }},
        {"by scene", [](Scene* s) { return UnloadSceneAsync(s); }},
    };
    for (const UnloadCase& c : cases) {
        SCOPED_TRACE(c.how);
        Scene* boot = LoadNow("Boot", LoadSceneMode::Single);
        Scene* level = LoadNow("Level");
        // Makes the scene to be unloaded the active one, so the unload also has to choose a new
        // active scene.
        ASSERT_TRUE(SetActiveScene(level));
        std::vector<std::string> unloaded;
        const Connection listener = Scenes().SceneUnloaded().Connect([&](Scene& s) { unloaded.push_back(s.Name()); });
        // Runs the pending Start calls now; otherwise they would fall into the measured tick and
        // add lines beside the OnDestroy.
        Tick();
        TakeJournal();
        m_sceneTrace.clear();

        auto op = c.start(level);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(Scenes().GetSceneByName("Level"), level) << "nothing happens before the scene step";
        Tick();
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->HasError()) << op->Error();
        EXPECT_FLOAT_EQ(op->progress(), 1.0f);
        // There is no "level-hidden.OnDestroy": a component that never woke is not told of its
        // destruction.
        EXPECT_THAT(TakeJournal(), ElementsAre("level.OnDestroy"));
        EXPECT_THAT(unloaded, ElementsAre("Level"));
        EXPECT_EQ(GetActiveScene(), boot);
        EXPECT_EQ(LoadedSceneCount(), 1);
        // Boot is made active before Level is reported as unloaded, so at the time of that report
        // the active scene is one that remains.
        EXPECT_THAT(m_sceneTrace, ElementsAre(Pair("scene_active", "Boot"), Pair("scene_unloaded", "Level")));
    }
}

struct FailureCase {
    const char* what;
    const char* fileText;  // nullptr: no file
    const char* reason;    // part of the logged and returned reason
};

TEST_F(SceneLoadingTest, ASceneThatCannotBeLoadedEndsDoneWithAnErrorAndChangesNothing) {
    const FailureCase cases[] = {
        {"missing", nullptr, "no scene file"},
        {"not json", "{ nope", "not valid JSON"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})",
         "unknown component type \"NoSuchType\""},
    };
    Scene* boot = LoadNow("Boot");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer difference is the row's index, giving Broken0, Broken1 and Broken2. The
        // immediate load further down relies on Broken2 being the unknown-type row, so a row
        // inserted before it needs that name changed too.
        const std::string name = std::string("Broken") + std::to_string(&c - cases);
        if (c.fileText) m_dir.Write("Scenes/" + name + ".scene.json", c.fileText);
        LogCapture log;
        // Single is the demanding mode here: the load would replace Boot, so Boot staying shows
        // that nothing is unloaded before the new file has been read successfully.
        auto op = LoadSceneAsync(name, LoadSceneMode::Single);
        TickUntilDone(*op);
        EXPECT_TRUE(op->HasError());
        EXPECT_THAT(op->Error(), HasSubstr(c.reason));
        // A failed operation is done without reaching 1, so code waiting for a progress of 1 would
        // wait for ever; isDone and HasError are the pair to check.
        EXPECT_LT(op->progress(), 1.0f);
        EXPECT_TRUE(log.Contains(name, LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Error)) << log.Text();
        EXPECT_EQ(LoadedSceneCount(), 1);
        EXPECT_EQ(GetActiveScene(), boot);
        Tick();
    }

    LogCapture log;
    auto unload = UnloadSceneAsync("NotLoaded");
    // Already done without a tick, as there is no scene to wait for. The persistent scene is
    // refused with an error in the same way.
    EXPECT_TRUE(unload->isDone());
    EXPECT_TRUE(unload->HasError());
    EXPECT_TRUE(log.Contains("NotLoaded", LogLevel::Error)) << log.Text();
    EXPECT_TRUE(UnloadSceneAsync(&Scenes().PersistentScene())->HasError());

    std::string error;
    EXPECT_EQ(LoadScene("Broken2", LoadSceneMode::Single, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("NoSuchType"));
    EXPECT_EQ(Scenes().GetSceneByName("Boot"), boot) << "a failed immediate Single load keeps the loaded scenes";
}

TEST_F(SceneLoadingTest, OperationsChangeTheLoadedScenesInTheOrderTheyWereStarted) {
    LoadNow("Boot");
    LoadNow("Other");
    auto load = LoadSceneAsync("Level", LoadSceneMode::Additive);
    load->allowSceneActivation = false;
    auto unload = UnloadSceneAsync("Other");
    // An unload on its own finishes in one tick, so ten without progress show that it is waiting
    // for the held load ahead of it.
    Tick(10);
    EXPECT_FALSE(unload->isDone()) << "a held load holds back the unload started after it";
    EXPECT_NE(Scenes().GetSceneByName("Other"), nullptr);

    m_sceneTrace.clear();
    load->allowSceneActivation = true;
    // Releasing the load lets both operations finish in the same scene step, with the load still
    // applied first.
    Tick();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(unload->isDone());
    EXPECT_THAT(m_sceneTrace, ElementsAre(Pair("scene_loaded", "Level"), Pair("scene_unloaded", "Other")));
}

TEST_F(SceneLoadingTest, TraceLinesFollowLoadsActivationAndUnloads) {
    LoadNow("Boot", LoadSceneMode::Single);
    auto op = LoadSceneAsync("Level", LoadSceneMode::Additive);
    TickUntilDone(*op);
    Scene* level = Scenes().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    SetActiveScene(level);
    // The repeated call leaves no trace line: the list below has a single "scene_active" for
    // Level.
    SetActiveScene(level);
    // The operation is a temporary, but it lives until the end of this statement and so through
    // all the ticks.
    TickUntilDone(*UnloadSceneAsync("Level"));
    EXPECT_THAT(m_sceneTrace, ElementsAre(Pair("scene_active", "Boot"), Pair("scene_loaded", "Boot"),
                                          Pair("scene_loaded", "Level"), Pair("scene_active", "Level"),
                                          Pair("scene_active", "Boot"), Pair("scene_unloaded", "Level")));
}

TEST_F(SceneLoadingTest, ASceneNameStandsForItsFileUnderTheDataRootAndAPathForItself) {
    // Only the bare name is expanded: "Level" gains the Scenes folder and the extension. A name
    // that already has the extension, or contains a directory, is taken as a path unchanged, so
    // "some/dir/Level" gets no extension added.
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"Level", m_dir.Path() / "Scenes/Level.scene.json"},
        {"Level.scene.json", "Level.scene.json"},
        {"some/dir/Level", "some/dir/Level"},
        {(m_dir.Path() / "Scenes/Other.scene.json").string(), m_dir.Path() / "Scenes/Other.scene.json"},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(ResolveScenePath(given), expected) << given;

    // Goes through the operation with a full path, showing that loading accepts what
    // ResolveScenePath leaves as it is.
    auto op = LoadSceneAsync(m_dir.Path() / "Scenes/Other.scene.json", LoadSceneMode::Additive);
    TickUntilDone(*op);
    EXPECT_FALSE(op->HasError()) << op->Error();
    EXPECT_NE(Scenes().GetSceneByName("Other"), nullptr);
}

}  // namespace
}  // namespace eng
