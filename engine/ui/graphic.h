#pragma once
// eng::Graphic: the base of everything a canvas draws (Image, RawImage, Text). It has a colour, a tint that
// controls put over it (a button's pressed look) and a switch for taking part in ray casts.
//
// The colour the renderer uses is EffectiveColor(): colour x tint, with the alpha also multiplied by the
// canvas groups above. A graphic is drawn and hit only while it is enabled, its object is active and it lies
// under an active, enabled canvas.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Canvas;
class RectTransform;

enum class GraphicKind { Image, RawImage, Text };

class Graphic : public Component {
public:
    virtual GraphicKind Kind() const = 0;

    eng::Color Color() const { return m_color; }
    void SetColor(eng::Color color) { m_color = color; }
    // Whether the pointer can hit this graphic (default true).
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // The multiplier controls lay over the colour (white: none). Runtime state, not saved with the object.
    eng::Color Tint() const { return m_tint; }
    // Sets the tint at once, ending a fade.
    void SetTint(eng::Color tint);
    // Fades the tint to `target` over `seconds` of game time (unscaled time with `ignoreTimeScale`); 0 or less
    // sets it at once.
    void CrossFadeTint(eng::Color target, float seconds, bool ignoreTimeScale = false);

    // Colour x tint, alpha x the canvas groups' alpha.
    eng::Color EffectiveColor() const;
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this object or above it; null when there is none.
    Canvas* GetCanvas() const;

protected:
    void Awake() override;
    void Update() override;

private:
    friend void RegisterUIComponents();

    eng::Color m_color = eng::Color::kWhite;
    bool m_raycastTarget = true;
    eng::Color m_tint = eng::Color::kWhite;
    eng::Color m_fadeFrom = eng::Color::kWhite;
    eng::Color m_fadeTo = eng::Color::kWhite;
    float m_fadeSeconds = 0.0f;
    float m_fadeElapsed = 0.0f;
    bool m_fadeUnscaled = false;
    bool m_fading = false;
};

// Component-wise product of two colours.
eng::Color Multiply(eng::Color a, eng::Color b);

}  // namespace eng
