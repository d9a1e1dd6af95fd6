/*
 * Checks two jobs of the scene manager: switching the active scene and draining the destroy queue
 * at the end of a frame. Tick() from the shared fixture drives the frames, and the tests act
 * through Recorder hooks, frame steps or OnDestroy callbacks, then read the results once Tick()
 * returns. A switch asked for inside a frame waits for the scene step, while one asked for between
 * frames applies immediately. The cascade tests count destroy rounds, so their expected names and
 * log texts depend on SceneManager::kMaxDestroyRounds.
 */
#include "engine/scene/scene_manager.h"

#include "engine/routine/routine.h"
#include "tests/engine/scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

using SceneManagerTest = SceneTest;

// `fn` is taken by value so that the coroutine owns it across the suspension; a reference could
// dangle by the time the next frame resumes it.
Routine AfterNextFrame(std::function<void()> fn) {
    co_await NextFrame{};
    fn();
}

struct AskCase {
    const char* where;
    // Makes `ask` run once from that point of the next frame; a frame step it adds lives as long as the result.
    std::function<Connection(Runtime&, Recorder&, std::function<void()>)> arm;
};

TEST_F(SceneManagerTest, AnActiveSceneChangeAskedForDuringAFrameHappensInItsSceneStep) {
    const AskCase cases[] = {
        {"Update",
         [](Runtime&, Recorder& r, std::function<void()> ask) {
             r.onUpdate = std::move(ask);
             return Connection();
         }},
        {"LateUpdate",
         [](Runtime&, Recorder& r, std::function<void()> ask) {
             r.onLateUpdate = std::move(ask);
             return Connection();
         }},
        {"a routine",
         [](Runtime&, Recorder& r, std::function<void()> ask) {
             r.StartRoutine(AfterNextFrame(std::move(ask)));
             return Connection();
         }},
        {"an input step",
         [](Runtime& runtime, Recorder&, std::function<void()> ask) {
             return runtime.AddStep({"asker", FramePhase::Input, 500, std::move(ask), {}});
         }},
    };
    // A pass leaves its own `Next-` scene active, so the next one first switches back to m_scene.
    // The listener is connected after that switch, which keeps it out of `changes`.
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.where);
        Scene& next = m_runtime.Scenes().CreateScene(std::string("Next-") + c.where);
        ASSERT_TRUE(m_runtime.Scenes().SetActiveScene(&m_scene)) << "outside a frame it applies at once";
        ASSERT_EQ(m_runtime.Scenes().ActiveScene(), &m_scene);
        Recorder* asker = AddRecorder(Make("Asker"), "asker");
        Tick();

        std::vector<std::pair<Scene*, Scene*>> changes;
        const Connection listener = m_runtime.Scenes().ActiveSceneChanged().Connect(
            [&](Scene* previous, Scene* now) { changes.emplace_back(previous, now); });
        bool asked = false;
        bool accepted = false;
        Scene* activeInFrame = nullptr;
        // The lambda captures locals by reference. `step` is declared after them and so is
        // destroyed first, which removes an added frame step before those locals end.
        const Connection step = c.arm(m_runtime, *asker, [&] {
            // An input step stays connected during the closing Tick() of the pass. Without this
            // guard it would ask again there, when `changes` already holds an entry, and the
            // emptiness check below would fail.
            if (asked) return;
            asked = true;
            accepted = m_runtime.Scenes().SetActiveScene(&next);
            activeInFrame = m_runtime.Scenes().ActiveScene();
            EXPECT_TRUE(changes.empty()) << "the listener waits for the scene step too";
        });
        Tick();
        ASSERT_TRUE(asked);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(activeInFrame, &m_scene) << "the active scene changes in the scene step";
        EXPECT_EQ(m_runtime.Scenes().ActiveScene(), &next);
        EXPECT_THAT(changes, ElementsAre(Pair(&m_scene, &next)));
        // The hooks refer to locals of this pass, so they are cleared before the asker runs
        // through its last frame.
        asker->onUpdate = asker->onLateUpdate = nullptr;
        Destroy(asker->GetSceneObject());
        Tick();
    }
}

TEST_F(SceneManagerTest, SetActiveSceneRefusesWhatCannotBeActiveInAndOutOfAFrame) {
    SceneManager& scenes = m_runtime.Scenes();
    // Built directly instead of through CreateScene, so the manager never took it in.
    Scene unloaded("NeverLoaded", "");
    std::vector<bool> inFrame;
    Recorder* asker = AddRecorder(Make("Asker"), "asker", [&](Recorder& r) {
        r.onUpdate = [&] {
            // Each Update overwrites the three answers. An Update that never ran would leave the
            // vector empty, which the ElementsAre check rejects, so the test can't pass by not
            // asking.
            inFrame = {scenes.SetActiveScene(nullptr), scenes.SetActiveScene(&scenes.PersistentScene()),
                       scenes.SetActiveScene(&unloaded)};
        };
    });
    Tick(2);
    EXPECT_THAT(inFrame, ElementsAre(false, false, false));
    EXPECT_FALSE(scenes.SetActiveScene(nullptr));
    EXPECT_FALSE(scenes.SetActiveScene(&scenes.PersistentScene()));
    EXPECT_FALSE(scenes.SetActiveScene(&unloaded));
    EXPECT_EQ(scenes.ActiveScene(), &m_scene);
    // The hook captures `scenes`, `unloaded` and `inFrame` by reference, and the recorder outlives
    // this function body.
    asker->onUpdate = nullptr;
}

TEST_F(SceneManagerTest, ADisconnectedActiveSceneListenerIsNotCalled) {
    SceneManager& scenes = m_runtime.Scenes();
    Scene& other = scenes.CreateScene("Other");
    int kept = 0;
    int dropped = 0;
    const Connection keep = scenes.ActiveSceneChanged().Connect([&](Scene*, Scene*) { ++kept; });
    {
        // Lives for one of the two switches: going to `other` brings both counters to 1, and going
        // back to m_scene raises just `kept`, to 2.
        const Connection scoped = scenes.ActiveSceneChanged().Connect([&](Scene*, Scene*) { ++dropped; });
        ASSERT_TRUE(scenes.SetActiveScene(&other));
    }
    ASSERT_TRUE(scenes.SetActiveScene(&m_scene));
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 1);
}

// Destroys something new from its OnDestroy while s_endless holds, so every destroy step has more to do.
class Chain : public Component {
public:
    enum class Kind { Objects, Components };
    explicit Chain(Kind kind, int link = 0) : m_kind(kind), m_link(link) {}
    // Shared by all links, so clearing it ends a running cascade at the next OnDestroy. It keeps
    // its value between cases and must be set again before a new chain starts.
    static inline bool s_endless = true;

protected:
    void OnDestroy() override {
        if (!s_endless) return;
        if (m_kind == Kind::Objects) {
            // The new object carries a Chain with the next number, so its name tells how many
            // links came before it: Link0 makes Link1, and so on.
            SceneObject* next = SceneObject::Create("Link" + std::to_string(m_link + 1));
            next->AddComponent<Chain>(m_kind, m_link + 1);
            Destroy(next);
        } else {
            // The replacement goes on the same object, which is not destroyed itself. That is why
            // the log keeps naming 'Holder' in this variant.
            Destroy(GetSceneObject()->AddComponent<Chain>(m_kind, m_link + 1));
        }
    }

private:
    Kind m_kind;
    int m_link;
};

// One link goes per round and leaves one successor. Round 1 destroys Link0 and makes Link1; round
// 64 destroys Link63 and leaves Link64 waiting. The next frame starts there and, after 64 more
// rounds, leaves Link128.
TEST_F(SceneManagerTest, AnEndlessDestroyCascadeStopsAtTheRoundLimitAndLogsWhatItLeft) {
    struct Case {
        Chain::Kind kind;
        const char* counts;
        const char* left;      // what the first frame's line names
        const char* leftNext;  // and the next frame's
    };
    static_assert(SceneManager::kMaxDestroyRounds == 64, "the link names below count the rounds");
    const Case cases[] = {
        {Chain::Kind::Objects, "1 object(s) and 0 component(s)", "'Link64'", "'Link128'"},
        {Chain::Kind::Components, "0 object(s) and 1 component(s)", " on 'Holder'", " on 'Holder'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        Chain::s_endless = true;
        // In the object variant the holder is itself link 0, matching the default `link` of its
        // Chain.
        SceneObject* holder = Make(c.kind == Chain::Kind::Objects ? "Link0" : "Holder");
        auto* first = holder->AddComponent<Chain>(c.kind);
        Tick();
        {
            LogCapture log;
            if (c.kind == Chain::Kind::Objects) {
                Destroy(holder);
            } else {
                Destroy(first);
            }
            Tick();
            EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
            EXPECT_TRUE(log.Contains("stopped after 64 rounds", LogLevel::Error)) << log.Text();
            EXPECT_TRUE(log.Contains(c.counts, LogLevel::Error)) << log.Text();
            EXPECT_TRUE(log.Contains(c.left, LogLevel::Error)) << log.Text();
            EXPECT_TRUE(log.Contains("wait for the next frame", LogLevel::Error)) << log.Text();
        }
        {
            LogCapture log;
            Tick();
            EXPECT_TRUE(log.Contains(c.leftNext, LogLevel::Error)) << "the next frame carries on: " << log.Text();
        }
        // Once the OnDestroys stop asking for more, the next step finishes without a word.
        Chain::s_endless = false;
        LogCapture log;
        Tick();
        // The component variant never destroys its holder, so it has to go here for the root count
        // to reach 0.
        if (c.kind == Chain::Kind::Components) Destroy(holder);
        Tick();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
        EXPECT_EQ(m_scene.RootCount(), 0);
    }
}

TEST_F(SceneManagerTest, ACascadeWithinTheRoundLimitFinishesInOneStepQuietly) {
    // Each OnDestroy destroys the next object of a line of 40: one frame's destroy step takes them all.
    std::vector<SceneObject*> line;
    for (int i = 0; i < 40; ++i) line.push_back(Make("Line" + std::to_string(i)));
    // Stops one short: the last object has no successor and gets no recorder. `next` is captured
    // by value because the loop's variables are gone when OnDestroy runs.
    for (int i = 0; i + 1 < 40; ++i) {
        AddRecorder(line[i], "l", [next = line[i + 1]](Recorder& r) { r.onDestroy = [next] { Destroy(next); }; });
    }
    Ref<SceneObject> last(line.back());
    Tick();
    LogCapture log;
    // Just the front is destroyed directly, so `last` reads null only if the whole line went. At
    // one object per round that takes 40 rounds, under the limit of 64.
    Destroy(line.front());
    Tick();
    EXPECT_FALSE(last);
    EXPECT_EQ(m_scene.RootCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace eng::test
