/*
 * Checks the path from JSON text to live scene objects: ParseTemplate and ParseScene read and
 * validate a description, and Instantiate and BuildScene turn it into nodes with components.
 * References are written as node ids and linked once the nodes exist, before the first Awake. What
 * can be judged from the text alone is refused on parsing, with file and line; whether a
 * referenced node has the right component shows only on building, which then leaves nothing
 * behind. Instantiate also copies a live object, and the registries for component types and extra
 * node keys are covered along the way.
 */
#include "engine/scene/template.h"

#include "engine/core/json_reader.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/node_keys.h"
#include "tests/engine/scene_fixture.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeindex>
#include <vector>

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// A fixture component whose fields cover the codecs; on Awake it notes what its references already point at.
class Holder : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset{0, 0, 0};
    Ref<SceneObject> target;
    // Points at a component, yet the JSON gives a node id; the link leads to the Holder on that
    // node, and building fails if there is none.
    Ref<Holder> peer;
    std::vector<Ref<SceneObject>> list;

    // Shared by all Holders and outlives each test, so SetUp empties it.
    static inline std::vector<std::string> s_awakes;

protected:
    void Awake() override {
        // Writes "null" for an empty reference, so an Awake that ran before linking would show up
        // in the text.
        s_awakes.push_back(GetSceneObject()->Path() + ": target=" + (target ? target->Path() : "null") +
                           " peer=" + (peer ? peer->Name() : "null"));
    }
};

// A second component type with a single value, used where a node needs a component other than
// Holder, and as the target of the extra node key.
class Marker : public Component {
public:
    int value = 0;
};

class TemplateTest : public SceneTest {
protected:
    void SetUp() override {
        // Runs again for every test. Registering the same type under the same name rebuilds its
        // entry, so repeating it is allowed. The names given to Field are the keys the JSON uses.
        ComponentRegistry::Register<Holder>("TemplateTestHolder")
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("label", &Holder::label)
            .Field("offset", &Holder::offset)
            .Field("target", &Holder::target)
            .Field("peer", &Holder::peer)
            .Field("list", &Holder::list);
        ComponentRegistry::Register<Marker>("TemplateTestMarker").Field("value", &Marker::value);
        Holder::s_awakes.clear();
    }

    Template Parse(std::string_view json, std::string_view file) {
        auto parsed = ParseTemplate(json, file);
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value. After a failure the test goes on with an empty Template.
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        return parsed.Ok() ? parsed.Value() : Template{};
    }
};

// Passed as a name only, nothing is opened. The root takes its name from it, and errors quote it.
constexpr std::string_view kRigFile = "Assets/GameMain/Entities/Character_3_Prefab.prefab";
// The root refers forward to nodes 2 and 3, which come later in the text, and Hand refers back to
// node 1, so links can be made only after the nodes exist. Hand's component is disabled and Hidden
// is inactive, to tell the two states apart.
constexpr std::string_view kRig = R"({
  "name": "NameInTheFile", "id": 1,
  "components": [{"type": "TemplateTestHolder", "count": 3, "speed": 1.5, "label": "root", "offset": [1, 2, 3],
                  "target": {"ref": 3}, "peer": {"ref": 3}, "list": [{"ref": 2}, {"ref": 3}, null]}],
  "children": [
    {"name": "Body", "id": 2, "layer": "UI", "pos": [1, 2, 3], "rot": [0, 90, 0], "scale": [2, 2, 2],
     "children": [
       {"name": "Hand", "id": 3,
        "components": [{"type": "TemplateTestHolder", "enabled": false, "target": {"ref": 1}, "peer": {"ref": 1}}]}
     ]},
    {"name": "Hidden", "active": false, "layer": 9, "components": [{"type": "TemplateTestHolder"}]}
  ]
})";

TEST_F(TemplateTest, InstantiateBuildsAndLinksTheWholeTreeBeforeAnyAwake) {
    const Template rig = Parse(kRig, kRigFile);
    // The "name" inside the file loses against the file's own name.
    EXPECT_EQ(rig.root.name, "Character_3_Prefab");
    SceneObject* parent = Make("Stage");
    SceneObject* root = Instantiate(rig, parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Character_3_Prefab");
    EXPECT_EQ(root->Parent(), parent);

    // Both Awakes already see resolved references into the finished tree; the inactive node has not woken.
    EXPECT_EQ(Holder::s_awakes, (std::vector<std::string>{
                                    "Stage/Character_3_Prefab: target=Stage/Character_3_Prefab/Body/Hand peer=Hand",
                                    "Stage/Character_3_Prefab/Body/Hand: target=Stage/Character_3_Prefab "
                                    "peer=Character_3_Prefab",
                                }));

    SceneObject* body = root->Find("Body");
    SceneObject* hand = root->Find("Body/Hand");
    SceneObject* hidden = root->Find("Hidden");
    ASSERT_TRUE(body && hand && hidden);
    // A layer may be given by name or by number: "UI" is 5 here, and Hidden uses 9 directly.
    EXPECT_EQ(body->Layer(), 5);
    EXPECT_EQ(hidden->Layer(), 9);
    EXPECT_FALSE(hidden->ActiveSelf());
    const Transform* t = body->GetTransform();
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(t->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));

    const Holder* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->label, "root");
    EXPECT_EQ(h->offset, Vector3(1, 2, 3));
    ASSERT_EQ(h->list.size(), 3u);
    EXPECT_EQ(h->list[0].Get(), body);
    EXPECT_EQ(h->list[1].Get(), hand);
    // A null in the list keeps its place as an empty reference, so the size is 3 and later entries
    // would not shift.
    EXPECT_EQ(h->list[2].Get(), nullptr);
    EXPECT_FALSE(hand->GetComponent<Holder>()->Enabled());
    // A disabled component still wakes; only an inactive node holds Awake back, as Hidden did
    // above.
    EXPECT_TRUE(hand->GetComponent<Holder>()->HasAwoken());
}

TEST_F(TemplateTest, EachCopyReferencesItsOwnNodes) {
    const Template rig = Parse(kRig, kRigFile);
    // Without a parent the copy becomes a root of the fixture's scene.
    SceneObject* first = Instantiate(rig, nullptr);
    SceneObject* second = Instantiate(rig, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetScene(), &m_scene);
    for (SceneObject* copy : {first, second}) {
        SCOPED_TRACE(copy == first ? "first" : "second");
        Holder* rootHolder = copy->GetComponent<Holder>();
        Holder* handHolder = copy->Find("Body/Hand")->GetComponent<Holder>();
        // The ids in the template are the same for both copies, so each Instantiate must map them
        // to the nodes it has just made.
        EXPECT_EQ(rootHolder->target.Get(), copy->Find("Body/Hand"));
        EXPECT_EQ(rootHolder->peer.Get(), handHolder);
        EXPECT_EQ(rootHolder->list[0].Get(), copy->Find("Body"));
        EXPECT_EQ(handHolder->target.Get(), copy);
        EXPECT_EQ(handHolder->peer.Get(), rootHolder);
    }
    // Would fail if the second copy had linked to the nodes of the first.
    EXPECT_NE(first->GetComponent<Holder>()->target.Get(), second->GetComponent<Holder>()->target.Get());
}

TEST_F(TemplateTest, ParseErrorsNameTheFileAndTheNode) {
    struct Case {
        const char* what;
        bool scene;
        const char* json;
        std::vector<std::string> mentions;
    };
    // The fault mostly sits in a child, so the name in the message has to be that of the node at
    // fault and not of the root. A child without a name cannot be named itself; there the parent,
    // Door, is expected.
    const Case cases[] = {
        {"bad JSON", false, R"({"name": "Door",)", {"not valid JSON"}},
        {"unknown type", false,
         R"({"name": "Door", "children": [{"name": "Knob", "components": [{"type": "NoSuchThing"}]}]})",
         {"Knob", "NoSuchThing"}},
        {"unknown field", false,
         R"({"name": "Door", "children": [{"name": "Knob",
             "components": [{"type": "TemplateTestHolder", "speeed": 1}]}]})",
         {"Knob", "TemplateTestHolder", "speeed"}},
        {"enabled not a bool", false,
         R"({"name": "Door", "children": [{"name": "Knob",
             "components": [{"type": "TemplateTestHolder", "enabled": 1}]}]})",
         {"Knob", "enabled"}},
        {"component without a type", false,
         R"({"name": "Door", "children": [{"name": "Knob", "components": [{"count": 1}]}]})", {"Knob", "type"}},
        {"unknown layer name", false, R"({"name": "Door", "children": [{"name": "Hinge", "layer": "Nowhere"}]})",
         {"Hinge", "Nowhere"}},
        {"layer out of range", false, R"({"name": "Door", "children": [{"name": "Hinge", "layer": 32}]})",
         {"Hinge", "layer"}},
        {"short position", false, R"({"name": "Door", "children": [{"name": "Hinge", "pos": [1, 2]}]})",
         {"Hinge", "pos", "3 numbers"}},
        {"scale not numbers", false, R"({"name": "Door", "children": [{"name": "Hinge", "scale": [1, "a", 1]}]})",
         {"Hinge", "scale"}},
        {"active not a bool", false, R"({"name": "Door", "children": [{"name": "Hinge", "active": "yes"}]})",
         {"Hinge", "active"}},
        {"unknown node key", false, R"({"name": "Door", "children": [{"name": "Hinge", "colour": 1}]})",
         {"Hinge", "colour"}},
        {"bad id", false, R"({"name": "Door", "children": [{"name": "Hinge", "id": 0}]})", {"Hinge", "id"}},
        {"child without a name", false, R"({"name": "Door", "children": [{"id": 2}]})", {"Door", "name"}},
        {"scene: bad JSON", true, R"({"objects": [)", {"not valid JSON"}},
        {"scene: no objects", true, R"({"name": "Boot"})", {"objects"}},
        {"scene: unknown type", true,
         R"({"objects": [{"name": "Lamp", "components": [{"type": "NoSuchThing"}]}]})", {"Lamp", "NoSuchThing"}},
        {"scene: bad layer", true, R"({"objects": [{"name": "Sky", "layer": "Nowhere"}]})", {"Sky", "Nowhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.scene ? "Levels/Boot.scene.json" : "Entities/Door.prefab";
        // The text is copied into a string because the parse result is a temporary that ends with
        // this statement.
        const std::string error =
            c.scene ? ParseScene(c.json, file).Error() : ParseTemplate(c.json, file).Error();
        EXPECT_THAT(error, HasSubstr(file));
        for (const std::string& mention : c.mentions) EXPECT_THAT(error, HasSubstr(mention));
    }
}

TEST_F(TemplateTest, TheRootTakesTheFileStemAsItsName) {
    struct Case {
        const char* file;
        const char* stem;
    };
    // ".scene.json" is taken off as one ending, which gives Boot. Otherwise just the last ending
    // goes: Door.v2.prefab becomes Door.v2. A name without an ending stays whole.
    const Case cases[] = {
        {"Assets/GameMain/Entities/Character_3_Prefab.prefab", "Character_3_Prefab"},
        {"Character_3_Prefab.prefab", "Character_3_Prefab"},
        {"Scenes/Boot.scene.json", "Boot"},
        {"Configs/Door.json", "Door"},
        {"Door.v2.prefab", "Door.v2"},
        {"Door", "Door"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(AssetStem(c.file), c.stem);
        EXPECT_EQ(Parse(R"({"name": "Other"})", c.file).root.name, c.stem);
    }
    auto scene = ParseScene(R"({"objects": []})", "Scenes/Level_2.scene.json");
    ASSERT_TRUE(scene.Ok()) << scene.Error();
    // A scene works the other way round from a template: its own "name" wins, and the file stem is
    // used when there is none.
    EXPECT_EQ(scene->name, "Level_2");
    EXPECT_EQ(ParseScene(R"({"name": "Named", "objects": []})", "Scenes/Level_2.scene.json")->name, "Named");

    // The same from a file on disk; a missing file names itself.
    const test_support::TempDir temp("template_test");
    const auto& dir = temp.Path();
    // The stream closes at the end of the statement, so the file is complete when it is loaded.
    std::ofstream(dir / "Character_3_Prefab.prefab") << R"({"name": "Other", "children": [{"name": "Arm"}]})";
    auto loaded = LoadTemplateFile(dir / "Character_3_Prefab.prefab");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    SceneObject* copy = Instantiate(loaded.Value(), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Character_3_Prefab");
    EXPECT_NE(copy->Find("Arm"), nullptr);
    auto missing = LoadTemplateFile(dir / "Missing.prefab");
    EXPECT_FALSE(missing.Ok());
    EXPECT_THAT(missing.Error(), HasSubstr("Missing.prefab"));
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateTest, BadValuesAreRefusedWhenTheFileIsReadWithItsLine) {
    struct Case {
        const char* knobFields;
        std::vector<std::string> mentions;
    };
    // Range is checked as well as type. 3000000000 is above the largest int, 1e39 is above the
    // largest float of about 3.4e38, and -1e300 fits a double but not a float. Elements count from
    // 0, so the third number of the offset is element 2. An id that no node has is found here too,
    // since the text alone shows it.
    const Case cases[] = {
        {R"("count": "three")", {"TemplateTestHolder.count", "whole number"}},
        {R"("count": 1.5)", {"TemplateTestHolder.count", "whole number"}},
        {R"("count": 3000000000)", {"TemplateTestHolder.count", "whole number from -2147483648 to 2147483647"}},
        {R"("speed": "fast")", {"TemplateTestHolder.speed", "number"}},
        {R"("speed": 1e39)", {"TemplateTestHolder.speed", "within the range of a float"}},
        {R"("label": 4)", {"TemplateTestHolder.label", "string"}},
        {R"("offset": [1, 2])", {"TemplateTestHolder.offset", "3 numbers"}},
        {R"("offset": [1, 2, -1e300])", {"TemplateTestHolder.offset", "3 numbers", "element 2"}},
        {R"("target": 5)", {"TemplateTestHolder.target", "ref"}},
        {R"("target": {"ref": 0})", {"TemplateTestHolder.target", "node id"}},
        {R"("target": {"external": 1})", {"TemplateTestHolder.target", "ref"}},
        {R"("target": {"ref": 99})", {"TemplateTestHolder.target", "no node has id 99"}},
        {R"("list": [{"ref": 1}, "x"])", {"TemplateTestHolder.list", "element 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knobFields);
        // The line breaks put the tested field on the fifth line, the one the message must name;
        // moving them changes the expected number.
        const std::string json = std::string("{\"name\": \"Door\", \"id\": 1,\n"
                                             " \"children\": [{\"name\": \"Frame\",\n"
                                             "   \"children\": [{\"name\": \"Knob\", \"components\": [\n"
                                             "     {\"type\": \"TemplateTestHolder\",\n       ") +
                                 c.knobFields + "}]}]}]}";
        auto parsed = ParseTemplate(json, "Entities/Door.prefab");
        ASSERT_FALSE(parsed.Ok());
        // The node is given by its full path from the root, which tells apart nodes of the same
        // name.
        EXPECT_THAT(parsed.Error(), HasSubstr("Entities/Door.prefab:5: node 'Door/Frame/Knob': "));
        for (const std::string& mention : c.mentions) EXPECT_THAT(parsed.Error(), HasSubstr(mention));
    }
}

TEST_F(TemplateTest, AFailedInstantiateLeavesNothingBehindAndIsReportedOnce) {
    // What reading cannot know: whether the node a reference names has the referenced component.
    struct Case {
        const char* knobFields;
        std::vector<std::string> mentions;
    };
    // Node 1 is Door, which carries a Marker but no Holder; node 2 is Frame, which has no
    // component at all. Both ids exist, so parsing succeeds and the fault appears on linking.
    const Case cases[] = {
        {R"("peer": {"ref": 1})", {"node 'Door/Frame/Knob'", "TemplateTestHolder.peer", "no component"}},
        {R"("peer": {"ref": 2})", {"node 'Door/Frame/Knob'", "TemplateTestHolder.peer", "'Frame' has no component"}},
        {R"("list": [null], "peer": {"ref": 1})", {"TemplateTestHolder.peer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knobFields);
        // The raw string contains its own line breaks: the tested fields end up on its fourth
        // line, hence ":4:" below.
        const std::string json = std::string(R"({"name": "Door", "id": 1,
            "components": [{"type": "TemplateTestMarker"}],
            "children": [{"name": "Frame", "id": 2, "children": [{"name": "Knob",
              "components": [{"type": "TemplateTestHolder", )") +
                                 c.knobFields + "}]}]}]}";
        const Template door = Parse(json, "Entities/Door.prefab");
        SceneObject* parent = Make("Parent");
        SceneObject* bystander = Make("Bystander");
        // Turns empty once the object is really gone, which shows when the pending destroy is
        // carried out.
        Ref<SceneObject> bystanderRef(bystander);
        Destroy(bystander);  // pending until the end of the frame
        // Taken after the setup, as the number the failed builds must come back to.
        const int rootsBefore = m_scene.RootCount();
        LogCapture log;

        std::string error;
        EXPECT_EQ(Instantiate(door, parent, &error), nullptr);
        EXPECT_THAT(error, HasSubstr("Entities/Door.prefab:4: "));
        for (const std::string& mention : c.mentions) EXPECT_THAT(error, HasSubstr(mention));
        EXPECT_FALSE(log.Contains(error, LogLevel::Error)) << "the caller that takes the reason reports it";
        // Checked before any Tick: the half-built tree has to be gone at once, not at the end of
        // the frame.
        EXPECT_EQ(parent->ChildCount(), 0);
        // The same failure without a parent or a place for the reason. The tree would have been a
        // root here, so the root count is what shows a leftover.
        EXPECT_EQ(Instantiate(door, nullptr, nullptr), nullptr);
        EXPECT_TRUE(log.Contains(error, LogLevel::Error)) << "without a caller to take it, the reason is logged";
        EXPECT_EQ(m_scene.RootCount(), rootsBefore);
        // Linking fails before the first Awake, so no component of the discarded tree has run.
        EXPECT_TRUE(Holder::s_awakes.empty());
        // Someone else's pending destroy still waits for the end of the frame.
        EXPECT_TRUE(bystanderRef);
        // Clears the parent away for the next case; the Tick ends the frame and carries out the
        // bystander's destroy too.
        Destroy(parent);
        Tick();
        EXPECT_FALSE(bystanderRef);
    }
}

TEST_F(TemplateTest, DeepOrRepeatedNodesAreRefusedWithoutACrash) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> mentions;
    };
    // Wraps a leaf in the given number of parents. Each adds two levels of JSON, an object and its
    // children array, so 5000 parents make 10001 levels with the leaf.
    auto nested = [](int depth) {
        std::string json;
        for (int i = 0; i < depth; ++i) json += R"({"name": "N", "children": [)";
        json += R"({"name": "Leaf"})";
        for (int i = 0; i < depth; ++i) json += "]}";
        return json;
    };
    // The repeated id and the number out of range sit on the second line of their texts, which is
    // the line expected in the message.
    const Case cases[] = {
        {"children 5 000 deep", nested(5000), {"Deep.prefab:1:", "nested deeper than 256 levels"}},
        {"children 30 000 deep", nested(30000), {"Deep.prefab:1:", "nested deeper than 256 levels"}},
        {"an id twice", "{\"name\": \"Door\", \"id\": 1,\n \"children\": [{\"name\": \"Knob\", \"id\": 1}]}",
         {"Deep.prefab:2: node 'Door/Knob'", "id 1 is taken"}},
        {"a number out of range", "{\"name\": \"Door\",\n \"pos\": [0, 1e400, 0]}", {"Deep.prefab:2:", "out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = ParseTemplate(c.json, "Entities/Deep.prefab");
        ASSERT_FALSE(parsed.Ok());
        for (const std::string& mention : c.mentions) EXPECT_THAT(parsed.Error(), HasSubstr(mention));
    }
    // Just under the limit still reads and builds.
    auto deepest = ParseTemplate(nested(kJsonMaxDepth / 2 - 1), "Entities/Deep.prefab");
    ASSERT_TRUE(deepest.Ok()) << deepest.Error();
    EXPECT_NE(Instantiate(deepest.Value(), nullptr), nullptr);
}

// A node key of the kind a higher layer adds: "mark": N gives the node a marker holding N.
void RegisterMarkKey() {
    // A static, so the key is registered once however often this is called; a second attempt under
    // the same name would be refused. The functions after the name read the JSON value, apply it
    // to a node, and fetch it from a live node.
    static const bool registered = NodeKeys::Register(NodeKey{
        "templateTestMark",
        [](const FieldValue& value, std::any& out, std::string& error) {
            // The comma sets the error text first and then returns false.
            if (!value.IsInteger()) return error = "expected a whole number", false;
            // Stored as an int, and the next function must cast to exactly int: any_cast throws if
            // the type differs, even for another kind of integer.
            out = static_cast<int>(value.AsInteger());
            return true;
        },
        [](SceneObject& object, const std::any& value) {
            object.AddComponent<Marker>()->value = std::any_cast<int>(value);
        },
        [](const SceneObject& object) -> std::any {
            if (const Marker* marker = object.GetComponent<Marker>()) return marker->value;
            // An empty any says that this object does not have the key, so a copy gets none.
            return {};
        }});
    ASSERT_TRUE(registered);
}

TEST_F(TemplateTest, RegisteredNodeKeysAreReadAppliedAndCopied) {
    RegisterMarkKey();
    auto parsed = ParseTemplate(R"({"name": "Door", "children": [{"name": "Knob", "templateTestMark": 4}]})",
                                "Entities/Door.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    ASSERT_NE(parsed->root.children[0].Key("templateTestMark"), nullptr);
    // The key belongs to the node it was written on; the parent does not take it over.
    EXPECT_EQ(parsed->root.Key("templateTestMark"), nullptr);
    SceneObject* door = Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->Find("Knob")->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(door->Find("Knob")->GetComponent<Marker>()->value, 4);
    // Moves the live value away from the 4 in the template, so the copy shows which of the two it
    // was made from.
    door->Find("Knob")->GetComponent<Marker>()->value = 9;
    SceneObject* copy = Instantiate(*door, nullptr);
    ASSERT_NE(copy, nullptr);
    // Marker is also a registered component, so the copy may get one as a component and another
    // through the key. The test therefore collects them and looks at the first.
    std::vector<Marker*> markers;
    copy->Find("Knob")->GetComponents<Marker>(markers);
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers[0]->value, 9) << "the copy carries the key as the live object holds it";

    auto bad = ParseTemplate("{\"name\": \"Door\",\n \"templateTestMark\": \"four\"}", "Entities/Door.prefab");
    ASSERT_FALSE(bad.Ok());
    EXPECT_THAT(bad.Error(),
                HasSubstr("Entities/Door.prefab:2: node 'Door': \"templateTestMark\": expected a whole number"));

    LogCapture log;
    // Covers a key added by registration and two that nodes have from the start. The functions can
    // be null because the name is refused.
    for (const char* taken : {"templateTestMark", "pos", "children"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(NodeKeys::Register(NodeKey{taken, nullptr, nullptr, nullptr}));
        EXPECT_TRUE(log.Contains(std::string("Node key \"") + taken + "\" is taken", LogLevel::Error)) << log.Text();
    }
}

TEST_F(TemplateTest, ATypeNameHeldByAnotherTypeIsRefused) {
    LogCapture log;
    // The call to Field still has to work on a refused registration; what it adds must not end up
    // in Holder's entry, which is looked up below.
    ComponentRegistry::Register<Marker>("TemplateTestHolder").Field("value", &Marker::value);
    EXPECT_TRUE(log.Contains("\"TemplateTestHolder\" is registered twice", LogLevel::Error)) << log.Text();
    const ComponentType* type = ComponentRegistry::Find("TemplateTestHolder");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(Holder))) << "the first registration stays";
    EXPECT_NE(type->FindField("speed"), nullptr);
    EXPECT_EQ(type->FindField("value"), nullptr) << "the refused registration's fields go nowhere";

    // The same type under the same name again rebuilds its entry (every runtime registers the engine's types).
    LogCapture again;
    ComponentRegistry::Register<Marker>("TemplateTestMarker").Field("value", &Marker::value);
    EXPECT_FALSE(again.Contains("registered twice", LogLevel::Error)) << again.Text();
    ASSERT_NE(ComponentRegistry::Find("TemplateTestMarker"), nullptr);
    // Rebuilt, not extended: adding to the old entry would give two fields.
    EXPECT_EQ(ComponentRegistry::Find("TemplateTestMarker")->fields.size(), 1u);
}

TEST_F(TemplateTest, CloningALiveTreeRemapsInsideReferencesAndKeepsOutsideOnes) {
    SceneObject* other = Make("Other");
    // Lies outside the tree to be copied, so references to it have to stay as they are.
    Holder* outside = other->AddComponent<Holder>();
    SceneObject* original = Make("Original");
    original->GetTransform()->SetLocalPosition({5, 0, 0});
    original->SetLayer(5);
    SceneObject* arm = Make("Arm", original);
    SceneObject* tip = Make("Tip", arm);
    tip->SetActive(false);
    Holder* h = original->AddComponent<Holder>();
    Holder* armHolder = arm->AddComponent<Holder>();
    original->AddComponent<Plain>();  // not registered: left out of the copy
    h->count = 7;
    h->label = "x";
    h->offset = {1, 2, 3};
    h->target = arm;
    h->peer = outside;
    // Mixes both kinds: arm and tip are inside the tree, other is outside. Tip is inactive and
    // must still be found when links are made.
    h->list = {Ref<SceneObject>(arm), Ref<SceneObject>(other), Ref<SceneObject>(tip)};
    armHolder->peer = h;
    armHolder->SetEnabled(false);
    // Drops whatever was noted during the setup, so the list compared below holds just the copy's
    // Awakes.
    Holder::s_awakes.clear();

    SceneObject* parent = Make("Parent");
    // Takes a live object instead of a template, so the state it has now is what gets copied.
    SceneObject* clone = Instantiate(*original, parent);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->Parent(), parent);
    EXPECT_EQ(clone->Name(), "Original");
    EXPECT_EQ(clone->Layer(), 5);
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
    SceneObject* cloneArm = clone->Find("Arm");
    SceneObject* cloneTip = clone->Find("Arm/Tip");
    ASSERT_TRUE(cloneArm && cloneTip);
    EXPECT_NE(cloneArm, arm);
    EXPECT_FALSE(cloneTip->ActiveSelf());

    const Holder* ch = clone->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(ch->label, "x");
    EXPECT_EQ(ch->offset, Vector3(1, 2, 3));
    // Inside the tree: the link moves to the copy's own arm.
    EXPECT_EQ(ch->target.Get(), cloneArm);
    // Outside the tree: original and copy share the same Holder.
    EXPECT_EQ(ch->peer.Get(), outside);
    ASSERT_EQ(ch->list.size(), 3u);
    EXPECT_EQ(ch->list[0].Get(), cloneArm);
    EXPECT_EQ(ch->list[1].Get(), other);
    EXPECT_EQ(ch->list[2].Get(), cloneTip);
    const Holder* cloneArmHolder = cloneArm->GetComponent<Holder>();
    ASSERT_NE(cloneArmHolder, nullptr);
    EXPECT_EQ(cloneArmHolder->peer.Get(), ch);
    EXPECT_FALSE(cloneArmHolder->Enabled());
    EXPECT_EQ(clone->GetComponent<Plain>(), nullptr);
    // Leaving a component out is not an error, but the log must say so, since the copy is then
    // incomplete.
    EXPECT_TRUE(m_log.Contains("unregistered", LogLevel::Warn)) << m_log.Text();

    // The copy woke with its references in place; the original is untouched.
    EXPECT_EQ(Holder::s_awakes, (std::vector<std::string>{"Parent/Original: target=Parent/Original/Arm peer=Other",
                                                          "Parent/Original/Arm: target=null peer=Original"}));
    EXPECT_EQ(h->target.Get(), arm);
    EXPECT_EQ(armHolder->peer.Get(), h);
}

TEST_F(TemplateTest, BuildSceneLinksAcrossRootsOrBuildsNothing) {
    const char* json = R"({"objects": [
        {"name": "Lamp", "id": 1},
        {"name": "Switch", "components": [{"type": "TemplateTestHolder", "target": {"ref": 1}}]}
    ]})";
    auto desc = ParseScene(json, "Scenes/Hall.scene.json");
    ASSERT_TRUE(desc.Ok()) << desc.Error();
    // A scene of its own beside the fixture's, so the root counts concern just what BuildScene
    // made.
    Scene& hall = m_runtime.Scenes().CreateScene(desc->name, desc->file);
    std::string error;
    ASSERT_TRUE(BuildScene(desc.Value(), hall, &error)) << error;
    ASSERT_EQ(hall.RootCount(), 2);
    // Ids count for the whole scene file, so a component under one root can refer to another root.
    EXPECT_EQ(hall.FindRoot("Switch")->GetComponent<Holder>()->target.Get(), hall.FindRoot("Lamp"));
    EXPECT_EQ(Holder::s_awakes, (std::vector<std::string>{"Switch: target=Lamp peer=null"}));

    // No node has id 7, which parsing can tell, so this one never gets as far as building. Switch
    // stands on the third line of the text.
    auto unknownId = ParseScene(R"({"objects": [
        {"name": "Lamp"},
        {"name": "Switch", "components": [{"type": "TemplateTestHolder", "target": {"ref": 7}}]}
    ]})",
                                "Scenes/Broken.scene.json");
    ASSERT_FALSE(unknownId.Ok());
    EXPECT_THAT(unknownId.Error(), HasSubstr("Scenes/Broken.scene.json:3: node 'Switch': TemplateTestHolder.target"));
    EXPECT_THAT(unknownId.Error(), HasSubstr("no node has id 7"));

    // Here id 7 exists, so parsing succeeds. Lamp has no Holder for peer to point at, and that
    // shows when the scene is built.
    auto broken = ParseScene(R"({"objects": [
        {"name": "Lamp", "id": 7},
        {"name": "Switch", "components": [{"type": "TemplateTestHolder", "peer": {"ref": 7}}]}
    ]})",
                             "Scenes/Broken.scene.json");
    ASSERT_TRUE(broken.Ok()) << broken.Error();
    Scene& empty = m_runtime.Scenes().CreateScene("Broken");
    EXPECT_FALSE(BuildScene(broken.Value(), empty, &error));
    EXPECT_THAT(error, HasSubstr("Scenes/Broken.scene.json:3: node 'Switch'"));
    EXPECT_THAT(error, HasSubstr("'Lamp' has no component of the referenced type"));
    // Ends the frame, so that objects still waiting to be destroyed would be gone before the roots
    // are counted.
    Tick();
    EXPECT_EQ(empty.RootCount(), 0);
    // The one entry is from Hall's Switch; nothing in the broken scene woke.
    EXPECT_EQ(Holder::s_awakes.size(), 1u);
}

}  // namespace
}  // namespace eng::test
