/*
 * Checks the easing curves as a pure function from a time share to a progress value. The first
 * test compares single points with values worked out from the formulas, and the second runs each
 * listed curve through its ends and beyond them. Neither needs a scene or a clock.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// The list is written by hand, so an ease added to the enum is covered by the end-point test only
// once it is added here.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,  Ease::InOutSine, Ease::InQuad,
                              Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,
                              Ease::InBack,  Ease::OutBack,   Ease::InBounce, Ease::OutBounce};

TEST(TweenEaseTest, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        const char* name;
        Ease ease;
        float t;
        float expected;
    };
    // The first bounce is 7.5625 * t * t, which gives 0.3025 at 0.2. The In curves mirror the Out
    // ones, so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {"Linear", Ease::Linear, 0.5f, 0.5f},
        {"Linear", Ease::Linear, 0.25f, 0.25f},
        {"InSine", Ease::InSine, 0.5f, 0.29289322f},    // 1 - cos(pi/4)
        {"OutSine", Ease::OutSine, 0.5f, 0.70710678f},  // sin(pi/4)
        {"InOutSine", Ease::InOutSine, 0.5f, 0.5f},
        {"InOutSine", Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
        {"InQuad", Ease::InQuad, 0.5f, 0.25f},
        {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
        {"InOutQuad", Ease::InOutQuad, 0.5f, 0.5f},
        {"InOutQuad", Ease::InOutQuad, 0.25f, 0.125f},
        {"InOutQuad", Ease::InOutQuad, 0.75f, 0.875f},
        {"InCubic", Ease::InCubic, 0.5f, 0.125f},
        {"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
        {"InOutCubic", Ease::InOutCubic, 0.5f, 0.5f},
        {"InOutCubic", Ease::InOutCubic, 0.25f, 0.0625f},
        {"InBack", Ease::InBack, 0.5f, -0.0876975f},      // below the start on the way
        {"OutBack", Ease::OutBack, 0.5f, 1.0876975f},     // past the end on the way
        {"OutBounce", Ease::OutBounce, 0.2f, 0.3025f},    // the first fall
        {"OutBounce", Ease::OutBounce, 0.5f, 0.765625f},  // the second arc
        {"OutBounce", Ease::OutBounce, 0.9f, 0.988125f},  // the third arc
        {"InBounce", Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
}

TEST(TweenEaseTest, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly, because a tiny error at 1 would leave a tweened value
        // just off its target.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 give the end values, even for the Back curves, which leave that
        // range on the way.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        // Continuous at the ends: no jump on the first or the last step.
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 1e-2f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 1e-2f);
    }
}

}  // namespace
}  // namespace eng::test
