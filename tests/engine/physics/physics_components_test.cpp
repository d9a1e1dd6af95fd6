/*
 * Checks that JSON scene templates set up physics components correctly and that bad component data
 * is refused. The first test parses a course, instantiates it, then copies the live object tree,
 * and runs one set of checks on both results before moving the player in the collision world. The
 * second feeds the parser faulty templates and expects an error that names the template's path.
 */
#include "engine/scene/template.h"
#include "tests/engine/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

class PhysicsComponentsTest : public PhysicsTest {};

constexpr std::string_view kCourse = R"({
  "name": "Course",
  "children": [
    {"name": "Platform", "pos": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [10, 1, 20], "center": [0, 0, 5]}]},
    {"name": "Coin", "pos": [0, 1, 3],
     "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.25}]},
    {"name": "Ladder", "components": [{"type": "CapsuleCollider", "enabled": false, "radius": 0.2, "height": 3,
                                       "direction": 2, "center": [1, 2, 3]}]},
    {"name": "Player", "pos": [0, 1.08, 0],
     "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.1, 0],
                     "stepOffset": 0.2, "slopeLimit": 50, "skinWidth": 0.05}]}
  ]
})";

TEST_F(PhysicsComponentsTest, TemplatesExpressEveryColliderWithItsFieldsAndCopiesKeepThem) {
    auto parsed = ParseTemplate(kCourse, "Entities/Course.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    SceneObject* course = Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(course, nullptr);
    // Takes the root as a parameter so the template's instance and its copy face identical
    // expectations. A failed ASSERT leaves just this lambda; the test itself goes on.
    const auto check = [](SceneObject& root) {
        auto* box = root.Find("Platform")->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        ExpectNear(box->Size(), {10, 1, 20});
        ExpectNear(box->Center(), {0, 0, 5});
        EXPECT_FALSE(box->IsTrigger());
        auto* coin = root.Find("Coin")->GetComponent<SphereCollider>();
        EXPECT_TRUE(coin->IsTrigger());
        EXPECT_FLOAT_EQ(coin->Radius(), 0.25f);
        auto* ladder = root.Find("Ladder")->GetComponent<CapsuleCollider>();
        EXPECT_FALSE(ladder->Enabled());
        // A disabled collider keeps its fields but stays out of the collision world, even though
        // its object is active.
        EXPECT_FALSE(ladder->InWorld());
        EXPECT_FLOAT_EQ(ladder->Radius(), 0.2f);
        EXPECT_FLOAT_EQ(ladder->Height(), 3.0f);
        EXPECT_EQ(ladder->Direction(), 2);
        ExpectNear(ladder->Center(), {1, 2, 3});
        auto* cc = root.Find("Player")->GetComponent<CharacterController>();
        EXPECT_FLOAT_EQ(cc->Height(), 1.8f);
        EXPECT_FLOAT_EQ(cc->Radius(), 0.4f);
        ExpectNear(cc->Center(), {0, 0.1f, 0});
        EXPECT_FLOAT_EQ(cc->StepOffset(), 0.2f);
        EXPECT_FLOAT_EQ(cc->SlopeLimit(), 50.0f);
        EXPECT_FLOAT_EQ(cc->SkinWidth(), 0.05f);
    };
    check(*course);
    SceneObject* copy = Instantiate(*course, nullptr);
    ASSERT_NE(copy, nullptr);
    check(*copy);

    // The loaded platform is solid where its centre puts it: the player lands on it.
    auto* cc = course->Find("Player")->GetComponent<CharacterController>();
    // The copy stands exactly where the original does, so its colliders must leave the world or
    // the original player would move among them.
    copy->SetActive(false);
    EXPECT_EQ(cc->Move({0, -1, 0}), kCollisionBelow);
    // The platform's top is at -0.5 + 0.5 = 0. The capsule rests one skin width (0.05) above it,
    // its centre half a height (0.9) higher, and the object 0.1 below that centre: y = 0.85.
    EXPECT_NEAR(cc->GetTransform()->Position().y, 0.05f + 0.9f - 0.1f, 2e-3f);
}

TEST_F(PhysicsComponentsTest, UnknownFieldsAndBadValuesAreRefused) {
    // One fault per template: a field of another collider type, a string for a number, a size on a
    // controller, a vector with two elements.
    for (const char* json : {
             R"({"name": "A", "components": [{"type": "BoxCollider", "radius": 1}]})",
             R"({"name": "A", "components": [{"type": "SphereCollider", "radius": "big"}]})",
             R"({"name": "A", "components": [{"type": "CharacterController", "size": [1, 1, 1]}]})",
             R"({"name": "A", "components": [{"type": "CapsuleCollider", "center": [1, 2]}]})",
         }) {
        SCOPED_TRACE(json);
        auto parsed = ParseTemplate(json, "Entities/A.prefab");
        EXPECT_FALSE(parsed.Ok());
        // EXPECT_FALSE does not stop the test, so the error is read only when there is one.
        if (!parsed.Ok()) {
            EXPECT_NE(parsed.Error().find("Entities/A.prefab"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace eng::test
