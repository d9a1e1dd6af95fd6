/*
 * Each helper turns one UI property into a getter and a setter and hands both to Tweens::To with
 * the component as the target. The lambdas capture the component by reference, which relies on a
 * targeted tween calling them only while its target lives. Where a helper changes one part of a
 * value, its setter reads the rest back at each write.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 position, float duration) {
    return Tweens::To<Vector2>(&rect, [&rect] { return rect.AnchoredPosition(); },
                               [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, position, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    // Y is read at each write, not captured at the start, so an AnchorPosY tween can run
    // alongside: writing x = 10 while the other has brought y to 20 stores (10, 20).
    return Tweens::To<float>(
        &rect, [&rect] { return rect.AnchoredPosition().x; },
        [&rect](float v) { rect.SetAnchoredPosition({v, rect.AnchoredPosition().y}); }, x, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    return Tweens::To<float>(
        &rect, [&rect] { return rect.AnchoredPosition().y; },
        [&rect](float v) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, v}); }, y, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 size, float duration) {
    return Tweens::To<Vector2>(&rect, [&rect] { return rect.SizeDelta(); },
                               [&rect](Vector2 s) { rect.SetSizeDelta(s); }, size, duration);
}

Tween UiTweens::SizeDeltaWidth(RectTransform& rect, float width, float duration) {
    return Tweens::To<float>(
        &rect, [&rect] { return rect.SizeDelta().x; },
        [&rect](float w) { rect.SetSizeDelta({w, rect.SizeDelta().y}); }, width, duration);
}

// SetAlpha clamps to 0..1, so a linear fade from 0 to 1.5 already shows 1 after two thirds of the
// duration.
Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To<float>(&group, [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); },
                             alpha, duration);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To<float>(
        &graphic, [&graphic] { return graphic.Color().a; },
        [&graphic](float a) {
            Color c = graphic.Color();
            c.a = a;
            graphic.SetColor(c);
        },
        alpha, duration);
}

// Writes all four channels, alpha included, so when a Fade runs on the same graphic, whichever is
// stepped later decides the alpha.
Tween UiTweens::Colour(Graphic& graphic, Color color, float duration) {
    return Tweens::To<Color>(&graphic, [&graphic] { return graphic.Color(); },
                             [&graphic](Color c) { graphic.SetColor(c); }, color, duration);
}

Tween UiTweens::Fill(Image& image, float amount, float duration) {
    return Tweens::To<float>(&image, [&image] { return image.FillAmount(); },
                             [&image](float f) { image.SetFillAmount(f); }, amount, duration);
}

}  // namespace eng
