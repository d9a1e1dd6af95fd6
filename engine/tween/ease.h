#pragma once
// Easing curves: how a tween's progress through its duration maps to progress between its start and end values.
// Every curve maps 0 to 0 and 1 to 1 exactly; the Back curves leave [0, 1] on the way (they overshoot).
namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,   // pulls back below 0 (about 10%) before heading for 1
    OutBack,  // overshoots 1 (about 10%) and settles back
    InBounce,
    OutBounce,  // bounces on 1 like a dropped ball, three times
};

// The eased progress for `t` in [0, 1]; t outside that range is clamped first.
float EvaluateEase(Ease ease, float t);

}  // namespace eng
