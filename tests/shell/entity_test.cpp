/*
 * Covers what an entity does with the data it is shown with, and how EntityExtension gets from a
 * data object to an entity in the scene. The first fixture calls OnShow directly on a component
 * that no entity component manages. The second goes through the whole path: the data's type id
 * selects a table row, the row names a template, and the entity component loads it and attaches
 * the requested logic. Loading needs framework updates, so those tests show, pump and only then
 * fetch the entity by its id.
 */
#include "engine/core/subsystems.h"
#include "shell/entity.h"
#include "shell/entity_extension.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/data_table_component.h"
#include "framework/entity_component.h"
#include "framework/framework_component.h"
#include "framework/resource_component.h"
#include "shell/data_rows.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace entity_test {

using Vostrel::EntityData;
using Vostrel::EntityExtension;

// The using declaration makes the kept data public, so the tests can compare the pointer itself.
class ProbeEntity : public Vostrel::Entity {
public:
    using Vostrel::Entity::m_EntityData;
};

// A logic that does not derive from Vostrel::Entity, for the case where an id exists but holds
// something else.
class OtherLogic : public fw::EntityLogic {};

class RunnerData : public EntityData {
public:
    using EntityData::EntityData;
};

// Returns a pointer to the base class on purpose. fw::UserData is a std::any, which hands a value
// back only as the exact type stored, so a shared_ptr<RunnerData> inside it would not be found as
// a shared_ptr<EntityData>.
std::shared_ptr<EntityData> MakeData(int entityId, int typeId) {
    return std::make_shared<RunnerData>(entityId, typeId);
}

void ExpectNear(eng::Vector3 actual, eng::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(EntityData, StartsAtTheOriginWithTheIdentityRotation) {
    const RunnerData data(3, 40);
    EXPECT_EQ(data.Id(), 3);
    EXPECT_EQ(data.TypeId(), 40);
    EXPECT_EQ(data.Position(), (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(data.Rotation(), eng::kIdentityRotation);
}

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        m_object = eng::SceneObject::Create("Runner");
        m_entity = m_object->AddComponent<ProbeEntity>();
    }

    eng::Runtime m_runtime;
    eng::SceneObject* m_object = nullptr;
    ProbeEntity* m_entity = nullptr;
};

TEST_F(EntityTest, ShowWithDataNamesAndPlacesTheObject) {
    // Scale and active state are spoiled first, so the checks below pass only if OnShow resets
    // them.
    m_object->GetTransform()->SetLocalScale({3, 3, 3});
    m_object->SetActive(false);
    auto data = MakeData(5, 1);
    data->SetPosition({1, 2, 3});
    // A quarter turn about the y axis takes forward from (0, 0, 1) to (1, 0, 0), which the last
    // check looks for.
    data->SetRotation(eng::AngleAxis(90, {0, 1, 0}));

    m_entity->OnShow(fw::UserData(data));

    // Comparing shared pointers compares addresses: the entity keeps the very object it was given,
    // not a copy.
    EXPECT_EQ(m_entity->m_EntityData, data);
    EXPECT_TRUE(m_entity->Visible());
    EXPECT_TRUE(m_object->ActiveSelf());
    EXPECT_EQ(m_object->Name(), "[Entity 0]");  // a logic no entity component shows has id 0
    const eng::Transform* transform = m_object->GetTransform();
    ExpectNear(transform->LocalPosition(), {1, 2, 3});
    ExpectNear(transform->LocalScale(), {1, 1, 1});
    ExpectNear(eng::Forward(transform->LocalRotation()), {1, 0, 0});
}

TEST_F(EntityTest, ShowWithoutDataDropsTheKeptDataAndLeavesTheObjectAlone) {
    m_entity->OnShow(fw::UserData(MakeData(5, 1)));
    // Name, position and scale are set to values that OnShow would overwrite if it still applied
    // the old data.
    m_object->SetName("Renamed");
    m_object->GetTransform()->SetLocalPosition({7, 8, 9});
    m_object->GetTransform()->SetLocalScale({2, 2, 2});

    // An int is not entity data. The show still goes ahead and makes the entity visible, but the
    // data from the earlier show must not linger.
    m_entity->OnShow(fw::UserData(42));

    EXPECT_EQ(m_entity->m_EntityData, nullptr);
    EXPECT_TRUE(m_entity->Visible());
    EXPECT_EQ(m_object->Name(), "Renamed");
    ExpectNear(m_object->GetTransform()->LocalPosition(), {7, 8, 9});
    ExpectNear(m_object->GetTransform()->LocalScale(), {2, 2, 2});

    m_entity->OnShow({});
    EXPECT_EQ(m_entity->m_EntityData, nullptr);
}

// The entity component over a temporary data folder holding one template, with an "Entity" table whose row 7
// names it.
class EntityExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.Write("Entities/Hero.prefab", R"({"name": "Hero"})");
        // ShowEntity takes the logic type as a string, so both types have to be registered under
        // these names before any test asks for them.
        eng::ComponentRegistry::Register<ProbeEntity>("ShellTest.ProbeEntity");
        eng::ComponentRegistry::Register<OtherLogic>("ShellTest.OtherLogic");

        eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        eng::SceneObject* framework = eng::SceneObject::Create("Framework");
        auto* resources = framework->AddComponent<fw::ResourceComponent>();
        resources->Manager().SetDataRoot(m_data.Path());
        resources->Manager().SetEditorMode(true);
        m_tables = framework->AddComponent<fw::DataTableComponent>();
        m_entities = framework->AddComponent<fw::EntityComponent>();
        std::string error;
        // Id 7 is in column 1 and the asset name in column 3. "Hero" leads to Entities/Hero.prefab
        // written above, and 7 is what the tests pass as type id.
        ASSERT_TRUE(m_tables->CreateDataTable<Vostrel::DREntity>()->ParseData("\t7\t\tHero\n", {}, &error)) << error;
    }
    // Two updates are enough to finish the loads started here.
    void Pump() {
        for (int i = 0; i < 2; ++i) fw::Framework::UpdateModules(0.0f, 0.0f);
    }

    test_support::TempDir m_data{"shell_entity_extension"};
    eng::Runtime m_runtime;
    fw::DataTableComponent* m_tables = nullptr;
    fw::EntityComponent* m_entities = nullptr;
};

TEST_F(EntityExtensionTest, ShowEntityShowsTheRowsTemplateWithTheData) {
    // 42 identifies the entity and 7 picks the table row; the two numbers are independent.
    auto data = MakeData(42, 7);
    data->SetPosition({4, 5, 6});
    EntityExtension::ShowEntity(m_entities, m_tables, "ShellTest.ProbeEntity", "Runners", 0, data);
    // Nothing is shown yet: until the updates run, the id only counts as loading.
    EXPECT_TRUE(m_entities->IsLoadingEntity(42));
    Pump();

    auto* entity = static_cast<ProbeEntity*>(EntityExtension::GetGameEntity(m_entities, 42));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->Id(), 42);
    EXPECT_EQ(entity->m_EntityData, data);
    EXPECT_EQ(entity->GetSceneObject()->Name(), "[Entity 42]");
    ExpectNear(entity->GetTransform()->LocalPosition(), {4, 5, 6});

    EntityExtension::HideEntity(m_entities, entity);
    // Hiding takes effect within the call, with no Pump needed.
    EXPECT_FALSE(m_entities->HasEntity(42));
}

TEST_F(EntityExtensionTest, ShowEntityWithoutDataOrRowShowsNothing) {
    eng::LogCapture log(eng::LogLevel::Warn);
    EntityExtension::ShowEntity(m_entities, m_tables, "ShellTest.ProbeEntity", "Runners", 0, nullptr);
    // The table holds only row 7, so type id 8 finds nothing and no load may start. Like the null
    // data above, this adds no warning to the log.
    EntityExtension::ShowEntity(m_entities, m_tables, "ShellTest.ProbeEntity", "Runners", 0, MakeData(43, 8));
    EXPECT_FALSE(m_entities->IsLoadingEntity(43));
    Pump();
    EXPECT_EQ(m_entities->EntityCount(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0);
}

TEST_F(EntityExtensionTest, AttachEntityPutsTheChildUnderTheOwner) {
    // Both entities use the same row, which works because their own ids, 1 and 2, differ.
    EntityExtension::ShowEntity(m_entities, m_tables, "ShellTest.ProbeEntity", "Runners", 0, MakeData(1, 7));
    EntityExtension::ShowEntity(m_entities, m_tables, "ShellTest.ProbeEntity", "Runners", 0, MakeData(2, 7));
    Pump();
    Vostrel::Entity* owner = EntityExtension::GetGameEntity(m_entities, 1);
    Vostrel::Entity* child = EntityExtension::GetGameEntity(m_entities, 2);
    ASSERT_TRUE(owner && child);
    // The child is passed as an object but the owner by id, so both must have finished loading
    // first.
    EntityExtension::AttachEntity(m_entities, child, 1);
    EXPECT_EQ(child->GetSceneObject()->Parent(), owner->GetSceneObject());
}

TEST_F(EntityExtensionTest, GetGameEntityTellsAbsentFromForeignLogic) {
    // Goes to the entity component directly, with the full asset path that EntityExtension
    // otherwise derives from the row.
    m_entities->ShowEntity(50, "ShellTest.OtherLogic", "Assets/GameMain/Entities/Hero.prefab", "Other", 0, {});
    Pump();
    ASSERT_TRUE(m_entities->HasEntity(50));
    eng::LogCapture log;
    // An unknown id is an ordinary answer and gives null without an error. An entity with a
    // foreign logic also gives null, but is logged as an error with its id.
    EXPECT_EQ(EntityExtension::GetGameEntity(m_entities, 999), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(EntityExtension::GetGameEntity(m_entities, 50), nullptr);
    EXPECT_TRUE(log.Contains("Entity 50", eng::LogLevel::Error));
}

// The first expected value is -1, so this holds only if no id has been drawn from the count before
// the test starts.
TEST(EntityExtensionSerialId, CountsDownFromMinusOne) {
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -2);
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -3);
}

}  // namespace entity_test
