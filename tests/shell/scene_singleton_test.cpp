/*
 * Exercises the scene-bound singleton template against a live runtime and scene manager. Tracker
 * counts its own wake-ups, so a test can tell an instance that was found from one that was made.
 * The tests follow an instance from creation on first use, through the unloading of a scene and
 * the arrival of a second copy, to its destruction and replacement. Destruction is deferred, so a
 * test runs the pending destroys before it looks at what is left.
 */
#include "shell/scene_singleton.h"

#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loading.h"
#include "tests/shell/game_state_test.h"

#include <gtest/gtest.h>

namespace scene_singleton_test {

class Tracker : public SceneSingleton<Tracker> {
protected:
    void Awake() override {
        // Counted ahead of the base call, so a copy that the base class then rejects is counted
        // too.
        ++s_awakes;
        SceneSingleton<Tracker>::Awake();
    }

public:
    static inline int s_awakes = 0;
};

// Asks for the singleton while its own object is being activated, before the Tracker on it has woken.
class EarlyCaller : public eng::Component {
protected:
    void Awake() override { found = Tracker::Instance(); }

public:
    Tracker* found = nullptr;
};

class SceneSingletonTest : public Vostrel::test::GameStateTest {
protected:
    void SetUp() override {
        m_scene = &eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        // The counter is static and outlives each test, so without this reset the exact counts
        // below would depend on which tests ran before.
        Tracker::s_awakes = 0;
    }
    eng::SceneManager& Scenes() { return eng::Subsystems::Get<eng::SceneManager>(); }

    eng::Runtime m_runtime;
    eng::Scene* m_scene = nullptr;
};

TEST_F(SceneSingletonTest, FirstUseCreatesAnUnsavedObjectNamedAfterTheType) {
    Tracker* tracker = Tracker::Instance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(Tracker::s_awakes, 1);
    eng::SceneObject* object = tracker->GetSceneObject();
    EXPECT_EQ(object->Name(), "Tracker");
    EXPECT_TRUE(object->DontSave());
    EXPECT_EQ(object->GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(Tracker::Instance(), tracker);
    EXPECT_EQ(Tracker::s_awakes, 1);
}

TEST_F(SceneSingletonTest, SurvivesUnloadingTheSceneItWasMadeIn) {
    Tracker* tracker = Tracker::Instance();
    // The raw pointer cannot show that its component was destroyed; the Ref turns false when that
    // happens.
    eng::Ref<Tracker> kept(tracker);
    ASSERT_FALSE(eng::UnloadSceneAsync(m_scene)->HasError());
    m_runtime.Tick();
    EXPECT_TRUE(kept);
    EXPECT_EQ(Tracker::Instance(), tracker);
}

TEST_F(SceneSingletonTest, ACopyInALoadedSceneIsKeptAndASecondCopyDestroysItself) {
    eng::SceneObject* placed = eng::SceneObject::Create("Placed");
    Tracker* first = placed->AddComponent<Tracker>();
    // By the time AddComponent returns, the Tracker has woken and its holder sits in the
    // persistent scene.
    EXPECT_EQ(placed->GetScene(), &Scenes().PersistentScene());
    EXPECT_EQ(Tracker::Instance(), first);

    eng::Ref<eng::SceneObject> second(eng::SceneObject::Create("Second"));
    second->AddComponent<Tracker>();
    // The second copy only asks for its destruction while waking; the Ref turns false once the
    // queue has run.
    Scenes().RunDeferredDestroys();
    EXPECT_FALSE(second);
    EXPECT_EQ(Tracker::Instance(), first);
    // Both copies woke, the rejected one included, hence 2.
    EXPECT_EQ(Tracker::s_awakes, 2);
}

TEST_F(SceneSingletonTest, AnInstanceFoundBeforeItWokeKeepsItsObject) {
    eng::SceneObject* object = eng::SceneObject::Create("Holder");
    // Keeps both components from waking as they are added. On activation EarlyCaller, added first,
    // wakes first and calls Instance() while the Tracker is still asleep.
    object->SetActive(false);
    auto* caller = object->AddComponent<EarlyCaller>();
    Tracker* tracker = object->AddComponent<Tracker>();
    eng::Ref<eng::SceneObject> holder(object);

    object->SetActive(true);
    // Had the Tracker taken itself for a duplicate when it woke, this would destroy the holder and
    // clear the Ref.
    Scenes().RunDeferredDestroys();

    EXPECT_EQ(caller->found, tracker);
    EXPECT_TRUE(holder);
    EXPECT_EQ(Tracker::Instance(), tracker);
    EXPECT_EQ(Tracker::s_awakes, 1);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedOnNextUse) {
    Tracker* first = Tracker::Instance();
    // Copied before the destroy, since the first instance can't be read afterwards; a new object
    // could also reuse its address, so ids are compared.
    const auto firstId = first->InstanceId();
    eng::Destroy(first->GetSceneObject());
    Scenes().RunDeferredDestroys();
    Tracker* second = Tracker::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    EXPECT_EQ(Tracker::s_awakes, 2);
}

TEST(SceneSingletonTypeName, DropsNamespacesOutsideTemplateArguments) {
    EXPECT_EQ(eng::ShortTypeName(typeid(scene_singleton_test::Tracker)), "Tracker");
    EXPECT_EQ(eng::ShortTypeName(typeid(SceneSingleton<scene_singleton_test::Tracker>)),
              "SceneSingleton<scene_singleton_test::Tracker>");
}

}  // namespace scene_singleton_test
