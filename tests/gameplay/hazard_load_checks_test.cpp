// Scenes whose hazards lack the parts they will use are refused at load, naming the file and the object, and
// build nothing; the complete forms load.
#include "tests/gameplay/hazard_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Builds hazard scenes with one part removed or moved and checks the load error each gives, then
// loads the unbroken forms as a counterpart. Each case starts from a complete node of
// HazardFixture, which Edited changes by name through a small lambda or the class's helpers;
// LoadError then parses and builds the result. A case passes when the error names the file and the
// node and the level has as many roots as before.
class HazardLoadChecks : public HazardFixture {
protected:
    // `object` with the outermost nodes named `node` (itself or descendants) edited by `edit`.
    static Json Edited(Json object, const std::string& node, const std::function<void(Json&)>& edit) {
        // A match ends the descent, so a node of the same name below it stays as it was. With
        // "Body" the walk goes Course, Platform_Fade, Body; if no name matches, the copy comes
        // back unchanged and the case fails for want of an error.
        if (object["name"] == node) {
            edit(object);
        } else if (object.contains("children")) {
            for (Json& child : object["children"]) child = Edited(child, node, edit);
        }
        return object;
    }

    // Rebuilds the array without the type, which keeps the order of the other components.
    static void DropComponent(Json& node, const std::string& type) {
        Json kept = Json::array();
        for (const Json& c : node["components"]) {
            if (c["type"] != type) kept.push_back(c);
        }
        node["components"] = kept;
    }

    // Leaves the renderer in place with an empty list, so the check on materials is reached
    // instead of the one on a missing renderer.
    static void EmptyMaterials(Json& node) {
        for (Json& c : node["components"]) {
            if (c["type"] == "MeshRenderer") c["materials"] = Json::array();
        }
    }
};

TEST_F(HazardLoadChecks, EachMissingPartIsRefusedNamingTheObject) {
    struct Case {
        const char* name;
        Json object;
        std::string message;  // after "Scenes/Hazards.scene.json:LINE: node '"
    };
    // Nested under a parent, so the expected messages hold the whole path, "Course/Platform_Fade",
    // where the root cases hold a name alone.
    const Json courseWithFade = {{"name", "Course"}, {"children", {FadingPlatform("Platform_Fade", {0, 0, 0})}}};
    const Case cases[] = {
        {"lava with one material",
         Edited(Lava("Lava"), "Lava", [](Json& n) { n["components"][1]["materials"].erase(1); }),
         "Lava': Magma: lava scrolls its renderer's second material, and the renderer has none"},
        {"lava without a renderer", Edited(Lava("Lava"), "Lava", [](Json& n) { DropComponent(n, "MeshRenderer"); }),
         "Lava': Magma: lava needs a MeshRenderer"},
        {"glass without its effect",
         Edited(Glass("Glass", {0, 0, 0}), "Glass", [](Json& n) { n["children"].erase(1); }),
         "Glass': PlatformGlass: a glass platform needs a direct child \"Vfx_Glass\""},
        {"glass whose effect is deeper down",
         Edited(Glass("Glass", {0, 0, 0}), "Glass",
                [](Json& n) {
                    // Copies the effect under the pane before erasing it from the root's children;
                    // in the other order index 1 would be gone.
                    n["children"][0]["children"] = Json::array({n["children"][1]});
                    n["children"].erase(1);
                }),
         "Glass': PlatformGlass: a glass platform needs a direct child \"Vfx_Glass\""},
        {"fading platform whose child 0 has no renderer",
         Edited(courseWithFade, "Body", [](Json& n) { DropComponent(n, "MeshRenderer"); }),
         "Course/Platform_Fade': PlatformFade: the fading platform's child 0 'Body' has no MeshRenderer"},
        {"fading platform whose child 0's renderer has no material",
         Edited(courseWithFade, "Body", [](Json& n) { EmptyMaterials(n); }),
         "Course/Platform_Fade': PlatformFade: the renderer of the fading platform's child 0 'Body' has no material"},
        {"fading platform without children",
         Edited(FadingPlatform("Platform_Fade", {0, 0, 0}), "Platform_Fade", [](Json& n) { n.erase("children"); }),
         "Platform_Fade': PlatformFade: a fading platform needs a child 0"},
        {"timed hazard without a renderer",
         Edited(TimedHazard("Timed", {0, 0, 0}, 0), "Timed", [](Json& n) { DropComponent(n, "MeshRenderer"); }),
         "Timed': PlatformFadeKill: a timed hazard needs a MeshRenderer"},
        {"timed hazard without a collider",
         Edited(TimedHazard("Timed", {0, 0, 0}, 1), "Timed", [](Json& n) { DropComponent(n, "BoxCollider"); }),
         "Timed': PlatformFadeKill: a timed hazard needs a collider"},
        {"timed hazard whose renderer has no material",
         Edited(TimedHazard("Timed", {0, 0, 0}, 2), "Timed", [](Json& n) { EmptyMaterials(n); }),
         "Timed': PlatformFadeKill: the timed hazard's renderer has no material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int roots = m_level->RootCount();
        const std::string error = LoadError({c.object});
        // The line number between the file and the node is left unchecked, so a change in the JSON
        // layout breaks no case.
        EXPECT_THAT(error, HasSubstr("Scenes/Hazards.scene.json:"));
        EXPECT_THAT(error, HasSubstr(": node '" + c.message));
        Tick();
        EXPECT_EQ(m_level->RootCount(), roots) << "nothing of the refused scene is left";
    }
}

TEST_F(HazardLoadChecks, TheCompleteFormsLoad) {
    // Type 5 is neither of the cycling types, 0 and 1, and still has to load.
    EXPECT_EQ(LoadError({Lava("Lava"), Glass("Glass", {0, 0, 0}), FadingPlatform("Platform_Fade", {0, 0, 5}),
                         TimedHazard("Timed", {0, 0, 10}, 0), TimedHazard("Standing", {0, 0, 20}, 5)}),
              "");
    Tick();
    EXPECT_NE(m_level->FindRoot("Timed"), nullptr);
}

}  // namespace
