// The placement rule for SDK views: margins from the parent's edges with the view's scaled size, the top margin
// before the bottom one and the left before the right, unset pairs centred, and "Canvas" as the default parent.
#include "engine/ui/rect_transform.h"
#include "sdk/qo_ad_parame.h"
#include "tests/sdk/sdk_test.h"

#include <ostream>

namespace {

using sdk_test::SdkTest;

eng::SceneObject* MakeRect(const char* name, eng::Vector2 size, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    object->UseTransform<eng::RectTransform>()->SetSizeDelta(size);
    return object;
}

struct Placement {
    const char* name;
    float left, top, right, bottom, scale;
    eng::Vector2 expected;  // local position in a 1000 x 600 parent, for a 200 x 100 view
};

void PrintTo(const Placement& c, std::ostream* out) {
    *out << c.name;
}

class PlacementTest : public SdkTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, PlacesTheViewFromTheParentsCentre) {
    const Placement& c = GetParam();
    eng::SceneObject* parent = MakeRect("Panel", {1000, 600});
    eng::SceneObject* view = MakeRect("View", {200, 100});
    QoAdParame p(parent, c.left, c.top, c.right, c.bottom, c.scale);

    QoUtils::setNodeTransform(view, p);

    EXPECT_EQ(view->Parent(), parent);
    const eng::Vector3 position = view->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(position.x, c.expected.x);
    EXPECT_FLOAT_EQ(position.y, c.expected.y);
    EXPECT_FLOAT_EQ(position.z, 0);
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().x, c.scale);
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalScale().z, c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, PlacementTest,
    ::testing::Values(Placement{"Unset", -1, -1, -1, -1, 1, {0, 0}},
                      Placement{"TopLeft", 10, 20, -1, -1, 1, {10 + 100 - 500, 300 - 50 - 20}},
                      Placement{"BottomRight", -1, -1, 30, 40, 1, {500 - 100 - 30, -(300 - 50 - 40)}},
                      Placement{"TopBeatsBottomLeftBeatsRight", 0, 0, 30, 40, 1, {100 - 500, 300 - 50}},
                      Placement{"Scaled", 10, -1, -1, 40, 2, {10 + 200 - 500, -(300 - 100 - 40)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkTest, WithoutAParentTheViewGoesUnderCanvasAndPKeepsIt) {
    eng::SceneObject* canvas = MakeRect("Canvas", {1280, 720});
    eng::SceneObject* view = MakeRect("View", {100, 100});
    QoAdParame p(nullptr, -1, 0, -1, -1);
    QoUtils::setNodeTransform(view, p);
    EXPECT_EQ(view->Parent(), canvas);
    EXPECT_EQ(p.parent.Get(), canvas);
    EXPECT_FLOAT_EQ(view->GetTransform()->LocalPosition().y, 360 - 50);
}

}  // namespace
