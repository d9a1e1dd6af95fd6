/*
 * Checks that a Slider keeps its value in range, lays out its fill and handle from it, and reports
 * changes. Values arrive either through the setters or from a pointer on the track, and both ways
 * end in the same anchors and the same listener. The track is 400 pixels wide from x = 440, so a
 * pointer's x maps to (x - 440) / 400 of the range.
 */
#include "engine/ui/slider.h"

#include "tests/engine/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class SliderTest : public UITest {
protected:
    // A 400 x 40 slider centred on the screen (x from 440 to 840): Fill Area > Fill, Handle Area > Handle, both
    // areas stretched over the track.
    void SetUp() override {
        MakeEventSystem();
        SceneObject* canvas = MakeCanvas("Canvas");
        SceneObject* track = MakeImage("Volume", canvas, {0, 0}, {400, 40})->GetSceneObject();
        const RectLayout stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        SceneObject* fillArea = MakeRect("Fill Area", track, stretch)->GetSceneObject();
        m_fill = MakeRect("Fill", fillArea, stretch);
        m_fill->GetSceneObject()->AddComponent<Image>();
        SceneObject* handleArea = MakeRect("Handle Area", track, stretch)->GetSceneObject();
        // Anchored to the left edge over the full height: 20 wide, with no height of its own to
        // add.
        m_handle = MakeRect("Handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
        m_handle->GetSceneObject()->AddComponent<Image>();
        m_slider = track->AddComponent<Slider>();
        m_slider->SetFillRect(m_fill);
        m_slider->SetHandleRect(m_handle);
        // Added last, so nothing the set-up does lands in m_values.
        m_slider->ValueChangedEvent().AddListener([this](float v) { m_values.push_back(v); });
    }

    Slider* m_slider = nullptr;
    RectTransform* m_fill = nullptr;
    RectTransform* m_handle = nullptr;
    std::vector<float> m_values;
};

TEST_F(SliderTest, TheValueStaysInItsRangeAndLaysOutTheFillAndTheHandle) {
    m_slider->SetMaxValue(10);
    m_slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(m_slider->NormalizedValue(), 0.25f);
    // A quarter of the track's 400 pixels, measured from the left end.
    ExpectRect(m_fill->ScreenRect(), {440, 340, 100, 40});
    EXPECT_NEAR(m_handle->ScreenCenter().x, 540, 1e-3f);
    EXPECT_EQ(m_fill->AnchorMin().y, 0.0f) << "the other axis keeps its anchors";
    EXPECT_EQ(m_fill->AnchorMax().y, 1.0f);

    m_slider->SetValue(42);
    EXPECT_FLOAT_EQ(m_slider->Value(), 10);
    m_slider->SetValue(-1);
    EXPECT_FLOAT_EQ(m_slider->Value(), 0);
    m_slider->SetWholeNumbers(true);
    m_slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(m_slider->Value(), 4);
    // The silent call stores 7, so the SetValue that follows changes nothing and reports nothing.
    // That is why 7 is missing from the list below.
    m_slider->SetValueWithoutNotify(7);
    m_slider->SetValue(7);
    EXPECT_THAT(m_values, ElementsAre(2.5f, 10.0f, 0.0f, 4.0f));

    m_slider->SetDirection(SliderDirection::RightToLeft);
    // 7 of 10 is 280 pixels, now measured from the right end: 840 - 280 = 560.
    ExpectRect(m_fill->ScreenRect(), {440 + 120, 340, 280, 40});
    m_slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(m_slider->Value(), 5) << "a smaller maximum pulls the value in";
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    // The handle is still at the left end; a press elsewhere on the track brings the value to the
    // pointer at once, (540 - 440) / 400 = 0.25.
    MouseDown({540, 360});
    EXPECT_FLOAT_EQ(m_slider->Value(), 0.25f);
    MouseMove({640, 360});
    // The small change in y has no effect, as a horizontal slider reads x.
    MouseMove({740, 365});
    EXPECT_FLOAT_EQ(m_slider->Value(), 0.75f);
    MouseMove({2000, 365});
    EXPECT_FLOAT_EQ(m_slider->Value(), 1.0f) << "past the end the value stops at the maximum";
    MouseUp({2000, 365});
    // The release at the last position adds no entry. These fractions are exact in binary, so
    // comparing them for equality holds.
    EXPECT_THAT(m_values, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));

    m_slider->SetInteractable(false);
    // On an interactable slider this press at the left end would set 0.
    MouseDown({440, 360});
    MouseUp({440, 360});
    EXPECT_FLOAT_EQ(m_slider->Value(), 1.0f);
}

}  // namespace
}  // namespace eng::test
