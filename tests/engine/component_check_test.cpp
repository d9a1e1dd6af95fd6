// The component types' load checks: they see the finished tree with its references bound, and a refusal (or
// a check that throws) fails the whole load with the file, line and node, leaving nothing built or woken.
#include "engine/scene/component_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template.h"
#include "tests/engine/scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// Needs a partner, and at least `slot` children; notes each Awake.
class Gauge : public Component {
public:
    // The default 0 satisfies the second check whatever the tree holds, so a case that leaves
    // `slot` out exercises the partner check alone.
    int slot = 0;
    Ref<SceneObject> partner;

    // Static because the loader builds the components and a refused one leaves no instance to ask.
    // Being static, both lists outlive a test, which is why SetUp empties them.
    static inline std::vector<std::string> s_awakes;
    // What the check saw, per component checked.
    static inline std::vector<std::string> s_seen;

protected:
    void Awake() override { s_awakes.push_back(GetSceneObject()->Path()); }
};

class ComponentCheckTest : public SceneTest {
protected:
    // The type is registered afresh for every test, since TearDown and the last test replace the
    // registration.
    void SetUp() override {
        Gauge::s_awakes.clear();
        Gauge::s_seen.clear();
        ComponentRegistry::Register<Gauge>("CheckTestGauge")
            .Field("slot", &Gauge::slot)
            .Field("partner", &Gauge::partner)
            .Check([](const Gauge& gauge, std::string& error) {
                // Noted before the verdict, so a refused component is listed too, with "null" for
                // an unbound partner. An empty list therefore means that this check did not run.
                Gauge::s_seen.push_back(gauge.GetSceneObject()->Name() + "->" +
                                        (gauge.partner ? gauge.partner->Name() : "null"));
                if (gauge.partner) return true;
                error = "needs a partner";
                return false;
            })
            .Check([](const Gauge& gauge, std::string& error) {
                // Throws on purpose: a slot of -1 drives the case where a check fails by exception
                // and not by returning false.
                if (gauge.slot < 0) throw std::runtime_error("negative slot");
                const int children = gauge.GetSceneObject()->ChildCount();
                // A slot equal to the child count passes. With slot 2 and one child, 2 <= 1 is
                // false and the error reads "needs 2 children, has 1".
                if (gauge.slot <= children) return true;
                error = "needs " + std::to_string(gauge.slot) + " children, has " + std::to_string(children);
                return false;
            });
    }

    // Replaces the registration with one that declares no fields or checks, so the lambdas above
    // do not stay attached to the type name after the test.
    void TearDown() override { ComponentRegistry::Register<Gauge>("CheckTestGauge"); }

    // Instantiates a one-file template; null with `error` set when the load was refused.
    SceneObject* Load(std::string_view json, std::string& error) {
        // The path is a label for messages; the expected errors begin with it. JSON that does not
        // parse is reported here and gives null with `error` untouched, so a refusal case would
        // then also miss its message.
        auto parsed = ParseTemplate(json, "Entities/Dial.prefab");
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        return parsed.Ok() ? Instantiate(parsed.Value(), nullptr, &error) : nullptr;
    }
};

TEST_F(ComponentCheckTest, AChecksSeesTheWholeTreeWithItsReferencesBound) {
    // The partner is a later node of the file and the indexed child is built after the component.
    std::string error;
    // Slot 1 is within the two children, and ref 2 is the id of Face, the last node in the text.
    SceneObject* root = Load(R"({"name": "Dial", "components": [{"type": "CheckTestGauge", "slot": 1,
                                                               "partner": {"ref": 2}}],
                               "children": [{"name": "Needle"}, {"name": "Face", "id": 2}]})",
                             error);
    ASSERT_NE(root, nullptr) << error;
    // A single entry shows the check ran once for the component, with the partner already resolved
    // to Face.
    EXPECT_EQ(Gauge::s_seen, (std::vector<std::string>{"Dial->Face"}));
    EXPECT_EQ(Gauge::s_awakes, (std::vector<std::string>{"Dial"}));
}

struct Refusal {
    const char* name;
    const char* json;
    // Fragments that must all occur in the error. The throwing case uses two, so the wording
    // between them stays open.
    std::vector<const char*> message;
};

TEST_F(ComponentCheckTest, ARefusalFailsTheLoadNamingTheFileAndTheObjectAndBuildsNothing) {
    const Refusal cases[] = {
        {"no partner",
         R"({"name": "Dial", "children": [
              {"name": "Needle", "components": [{"type": "CheckTestGauge"}]}]})",
         {"Entities/Dial.prefab:2: node 'Dial/Needle': CheckTestGauge: needs a partner"}},
        {"the second check refuses",
         R"({"name": "Dial", "id": 1,
              "components": [{"type": "CheckTestGauge", "slot": 2, "partner": {"ref": 1}}],
              "children": [{"name": "Needle"}]})",
         {"Entities/Dial.prefab:2: node 'Dial': CheckTestGauge: needs 2 children, has 1"}},
        {"the check throws",
         R"({"name": "Dial", "id": 1,
              "components": [{"type": "CheckTestGauge", "slot": -1, "partner": {"ref": 1}}]})",
         {"node 'Dial': CheckTestGauge: the check threw", "negative slot"}},
        {"a later component of the file",
         R"({"name": "Dial", "id": 1,
              "components": [{"type": "CheckTestGauge", "partner": {"ref": 1}}],
              "children": [{"name": "Spare", "components": [{"type": "CheckTestGauge", "partner": {"ref": 1}}]},
                           {"name": "Broken", "components": [{"type": "CheckTestGauge"}]}]})",
         {"node 'Dial/Broken': CheckTestGauge: needs a partner"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the awakes are cleared again for each case.
        Gauge::s_awakes.clear();
        std::string error;
        EXPECT_EQ(Load(c.json, error), nullptr);
        for (const char* part : c.message) EXPECT_THAT(error, HasSubstr(part));
        // Destruction waits for the end of a frame, so the roots are counted after one. A late
        // Awake would show up here as well.
        Tick();
        EXPECT_EQ(m_scene.RootCount(), 0);
        EXPECT_TRUE(Gauge::s_awakes.empty());
    }
}

TEST_F(ComponentCheckTest, ASceneWithARefusedComponentIsNotBuilt) {
    auto desc = ParseScene(R"({"objects": [
        {"name": "Wall", "id": 4},
        {"name": "Clock", "components": [{"type": "CheckTestGauge", "partner": {"ref": 4}}]},
        {"name": "Dial", "components": [{"type": "CheckTestGauge", "slot": 3, "partner": {"ref": 4}}]}
    ]})",
                           "Scenes/Hall.scene.json");
    ASSERT_TRUE(desc.Ok()) << desc.Error();
    Scene& hall = m_runtime.Scenes().CreateScene(desc->name, desc->file);
    std::string error;
    EXPECT_FALSE(BuildScene(desc.Value(), hall, &error));
    EXPECT_THAT(error, HasSubstr("Scenes/Hall.scene.json:4: node 'Dial': CheckTestGauge: needs 3 children, has 0"));
    Tick();
    EXPECT_EQ(hall.RootCount(), 0);
    EXPECT_TRUE(Gauge::s_awakes.empty());
}

TEST_F(ComponentCheckTest, RegisteringTheTypeAgainDropsItsChecks) {
    // Slot 5 without children or a partner would be refused by both checks of SetUp, so a load
    // that succeeds proves they are gone.
    ComponentRegistry::Register<Gauge>("CheckTestGauge").Field("slot", &Gauge::slot);
    std::string error;
    EXPECT_NE(Load(R"({"name": "Dial", "components": [{"type": "CheckTestGauge", "slot": 5}]})", error), nullptr)
        << error;
    EXPECT_TRUE(Gauge::s_seen.empty());
}

}  // namespace
}  // namespace eng::test
