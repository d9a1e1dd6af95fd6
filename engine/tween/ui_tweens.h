#pragma once
// eng::UiTweens: tweens of UI elements, thin wrappers over Tweens::To and Tweens::Punch with the component as
// the target, so each dies with its element and Tweens::KillByTarget(&component) ends it. The start value is read
// when the tween starts (after its delay).
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    // Anchored position, both axes or one (the other axis keeps whatever it has at each step).
    static Tween AnchorPos(RectTransform& rect, Vector2 position, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    // Size delta, both axes or the width alone.
    static Tween SizeDelta(RectTransform& rect, Vector2 size, float duration);
    static Tween SizeDeltaWidth(RectTransform& rect, float width, float duration);
    // Alpha of a canvas group (the whole subtree) or of one graphic's colour.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Colour(Graphic& graphic, Color color, float duration);
    static Tween Fill(Image& image, float amount, float duration);
    // Scale and punch of an element are those of its transform: see TransformTweens::Scale and PunchScale.
};

}  // namespace eng
