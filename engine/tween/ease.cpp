#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

// Gives the Back curves their overshoot of about 10% of the range.
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs, each landing on 1; every arc after the first reaches a quarter of the previous height.
    constexpr float kSpan = 2.75f;
    constexpr float kCurve = 7.5625f;  // kSpan squared: the first arc rises from 0 to 1 over 1/kSpan
    if (t < 1.0f / kSpan) return kCurve * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kCurve * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kCurve * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kCurve * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Exact ends whatever rounding the formulas below would give.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBackOvershoot + 1.0f) * u - kBackOvershoot);
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace eng
