/*
 * Drives fw::EntityComponent inside a running eng::Runtime: a prefab is written to a temporary
 * data folder, a scene object gets the framework components, and a Tick lets requested loads
 * finish. RecordingLogic appends the hooks it receives to a list held by the fixture, so a test
 * can compare the whole sequence at once. Entities are requested by id and logic type name, and
 * the outcome is read back from the component.
 */
#include "framework/entity_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "framework/base_component.h"
#include "framework/resource_component.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Logic objects are made from a registered type name, so a test cannot hand them the list; they
// reach the current fixture's m_calls through this pointer. It is null outside SetUp and TearDown.
std::vector<std::string>* s_calls = nullptr;

class RecordingLogic : public fw::EntityLogic {
public:
    void OnInit(const fw::UserData& userData) override {
        s_calls->push_back("init " + Name());
        // Throws std::bad_any_cast if the user data is not an int, so each ShowEntity that gets
        // this far has to pass one.
        initData = std::any_cast<int>(userData);
    }
    void OnShow(const fw::UserData& userData) override {
        fw::EntityLogic::OnShow(userData);
        s_calls->push_back("show " + Name());
    }
    void OnHide(bool isShutdown, const fw::UserData& userData) override {
        // Recorded before the base call, whereas OnShow records after it, so both entries fall
        // between the two base calls.
        s_calls->push_back("hide " + Name());
        fw::EntityLogic::OnHide(isShutdown, userData);
    }
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform, const fw::UserData&) override {
        s_calls->push_back("attached " + child->Name() + " under " + parentTransform->Name());
    }
    void OnAttachTo(fw::EntityLogic* parent, eng::Transform*, const fw::UserData&) override {
        s_calls->push_back("attach to " + parent->Name());
    }
    void OnDetached(fw::EntityLogic* child, const fw::UserData&) override { s_calls->push_back("detached " + child->Name()); }
    void OnUpdate(float, float) override { ++updates; }

    int initData = 0;
    int updates = 0;
};

class EntityComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_calls = &m_calls;
        // The JSON name is "x" but the hooks are expected to report Crate, so the entity takes its
        // name from the file. The child Handle is the point the attach test uses.
        m_data.Write("Entities/Crate.prefab", R"({"name": "x", "children": [{"name": "Handle"}]})");
        eng::Application::Reset();
        eng::Application::SetDataPath(m_data.Path());
        eng::Application::SetPlatform(eng::Platform::Editor);
        m_runtime = std::make_unique<eng::Runtime>();
        eng::ComponentRegistry::Register<RecordingLogic>("RecordingLogic");
        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        eng::SceneObject* root = eng::SceneObject::CreateIn(scene, "Framework");
        root->AddComponent<fw::BaseComponent>();
        root->AddComponent<fw::ResourceComponent>();
        m_entities = root->AddComponent<fw::EntityComponent>();
        // The components get one frame before a test makes its first request.
        m_runtime->Tick();
    }
    void TearDown() override {
        // Goes before the pointer is cleared, because a hook that runs while the runtime is torn
        // down still writes through s_calls.
        m_runtime.reset();
        s_calls = nullptr;
    }

    void Tick() { m_runtime->Tick(); }

    test_support::TempDir m_data{"parkour_entity"};
    std::unique_ptr<eng::Runtime> m_runtime;
    // Borrowed from the Framework object, so it is usable only while m_runtime exists.
    fw::EntityComponent* m_entities = nullptr;
    std::vector<std::string> m_calls;
};

TEST_F(EntityComponentTest, ShowAttachHideRunTheHooksInOrder) {
    m_entities->ShowEntity(1, "RecordingLogic", "Assets/GameMain/Entities/Crate.prefab", "Props", 0, fw::UserData(7));
    m_entities->ShowEntity(2, "RecordingLogic", "Assets/GameMain/Entities/Crate.prefab", "Props", 0, fw::UserData(8));
    EXPECT_TRUE(m_entities->IsLoadingEntity(1));
    EXPECT_EQ(m_entities->GetEntity(1), nullptr) << "showing waits for the template to load";
    Tick();
    auto* first = dynamic_cast<RecordingLogic*>(m_entities->GetEntity(1));
    auto* second = dynamic_cast<RecordingLogic*>(m_entities->GetEntity(2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->initData, 7);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_TRUE(first->Visible());

    m_entities->AttachEntity(2, 1, "Handle");
    // The child hangs on the named node inside the parent's prefab, not on the parent's root
    // object.
    EXPECT_EQ(second->GetSceneObject()->Parent(), first->GetSceneObject()->Find("Handle"));
    Tick();
    EXPECT_GE(first->updates, 1);

    m_entities->HideEntity(1);
    // Both entities are called Crate, so the list fixes the order of the hooks but not whose they
    // are. Hiding the parent detaches its child first, and the child gets no hide of its own.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"init Crate", "show Crate", "init Crate", "show Crate",
                                                 "attached Crate under Handle", "attach to Crate", "detached Crate",
                                                 "hide Crate"}));
    // Taken while the logic object still exists, since the next Tick destroys it. The Ref then
    // turns false, whereas the raw pointer first must not be used any more.
    eng::Ref<RecordingLogic> gone(first);
    Tick();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(m_entities->HasEntity(1));
    EXPECT_TRUE(m_entities->HasEntity(2));
    EXPECT_EQ(second->GetSceneObject()->Parent(), nullptr);
}

TEST_F(EntityComponentTest, RefusesUnknownLogicTypesAndIdsInUse) {
    eng::LogCapture log(eng::LogLevel::Error);
    m_entities->ShowEntity(3, "NoSuchLogic", "Assets/GameMain/Entities/Crate.prefab", "Props", 0, fw::UserData(1));
    // Checked without a Tick: an unknown logic type is turned down during the call, before a load
    // starts.
    EXPECT_FALSE(m_entities->IsLoadingEntity(3));
    m_entities->ShowEntity(4, "RecordingLogic", "Assets/GameMain/Entities/Crate.prefab", "Props", 0, fw::UserData(1));
    // The first request for id 4 is still loading here, so an id counts as taken before its entity
    // is shown. One entity remains after the Tick.
    m_entities->ShowEntity(4, "RecordingLogic", "Assets/GameMain/Entities/Crate.prefab", "Props", 0, fw::UserData(1));
    Tick();
    EXPECT_EQ(m_entities->EntityCount(), 1);
    EXPECT_TRUE(log.Contains("NoSuchLogic"));
    EXPECT_TRUE(log.Contains("already shown or loading"));
}

TEST_F(EntityComponentTest, AMissingTemplateIsReportedAndNothingIsShown) {
    eng::LogCapture log(eng::LogLevel::Error);
    m_entities->ShowEntity(5, "RecordingLogic", "Assets/GameMain/Entities/None.prefab", "Props", 0, fw::UserData(1));
    Tick();
    // A failed load must also clear the loading mark, or the id would look busy for good.
    EXPECT_FALSE(m_entities->IsLoadingEntity(5));
    EXPECT_FALSE(m_entities->HasEntity(5));
    EXPECT_TRUE(log.Contains("None.prefab", eng::LogLevel::Error)) << log.Text();
}

}  // namespace
