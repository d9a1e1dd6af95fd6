/*
 * Drives a ScrollRect with simulated drags and clicks and checks where its content ends up. The
 * pointer goes through the event system, which must exist first; the scroll rect then moves the
 * content's anchored position and reports the normalized position to a listener. That position is
 * 1 at the top and 0 at the bottom, and the content can travel 1000 - 300 = 700 units between
 * them.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

class ScrollRectTest : public UITest {
protected:
    // A 400 x 300 view centred on the screen (y from 210 to 510) over a content 1000 tall hung from the view's
    // top, with a button near the content's top (centre at y 460).
    void SetUp() override {
        MakeEventSystem();
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* view = MakeImage("ScrollView", canvas, {0, 0}, {400, 300})->GetSceneObject();
        view->AddComponent<Mask>();
        // Anchors and pivot lie on the top edge, so an anchored y of 0 means the top edges meet,
        // and a larger y has moved the content up.
        m_content = MakeRect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        Image* item = MakeImage("Item", m_content->GetSceneObject(), {0, 0}, {200, 80});
        // MakeImage centres the item in its parent; this hangs it 50 below the content's top
        // instead, so that it covers y 420 to 500 and scrolls along.
        item->GetRectTransform()->SetLayout({{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {200, 80}});
        m_button = item->GetSceneObject()->AddComponent<Button>();
        m_button->ClickEvent().AddListener([this] { ++m_clicks; });
        m_scroll = view->AddComponent<ScrollRect>();
        m_scroll->SetContent(m_content);
        m_scroll->SetHorizontal(false);
        m_scroll->ValueChangedEvent().AddListener([this](Vector2 p) { m_positions.push_back(p.y); });
    }

    ScrollRect* m_scroll = nullptr;
    RectTransform* m_content = nullptr;
    Button* m_button = nullptr;
    int m_clicks = 0;
    std::vector<float> m_positions;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerWithinItsBounds) {
    EXPECT_FLOAT_EQ(m_scroll->NormalizedPosition().y, 1.0f) << "at the top";
    Drag({640, 300}, {660, 400});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 100)) << "up by the pointer's 100, not sideways";
    // 100 of the 700 units are used, which leaves 600 / 700.
    EXPECT_NEAR(m_scroll->NormalizedPosition().y, 6.0f / 7.0f, 1e-4f);
    ASSERT_FALSE(m_positions.empty());
    EXPECT_NEAR(m_positions.back(), 6.0f / 7.0f, 1e-4f);

    // The pointer asks for 100 - 250 = -150, which is held at 0.
    Drag({640, 400}, {640, 150});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 0)) << "the top edge stops at the view's top";
    // One drag gives 480, short of the 700 limit, so a second one is needed to run into it. Both
    // end outside the view and still count.
    Drag({640, 220}, {640, 700});
    Drag({640, 220}, {640, 700});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 700)) << "the bottom edge stops at the view's bottom";
    EXPECT_NEAR(m_scroll->NormalizedPosition().y, 0.0f, 1e-5f);

    m_scroll->SetMovement(MovementType::Unrestricted);
    Drag({640, 220}, {640, 320});
    // 100 past the limit that held the content before.
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 800));
}

TEST_F(ScrollRectTest, ATapOnAnItemClicksItButADragScrollsInstead) {
    Click({640, 460});
    EXPECT_EQ(m_clicks, 1);
    // Press and release are both over the item, which moves 40 along with the pointer, so the
    // distance alone would not rule out a click.
    Drag({640, 440}, {640, 480});
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 40));
    EXPECT_FALSE(m_button->IsPointerDown()) << "the scroll took the press over";
    // The item now covers y 460 to 540. The point 505 is above its old top edge at 500 but still
    // below the mask's edge at 510.
    Click({640, 505});
    EXPECT_EQ(m_clicks, 2) << "the item moved with the content";
}

TEST_F(ScrollRectTest, TheNormalizedPositionCanBeSet) {
    m_scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 350));
    m_scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 700));
    // One notice for each of the two calls so far, counted before the drag below.
    ASSERT_EQ(m_positions.size(), 2u);
    EXPECT_NEAR(m_positions[0], 0.5f, 1e-5f);

    // Content shorter than the view: nothing to scroll; a drag leaves it at the top, where its pivot holds it.
    m_content->SetSizeDelta({0, 200});
    m_content->SetAnchoredPosition({0, 0});
    Drag({640, 300}, {640, 450});
    EXPECT_EQ(m_content->AnchoredPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace eng::test
