#include "engine/ui/graphic.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

eng::Color Multiply(eng::Color a, eng::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Graphic::Awake() {
    GetSceneObject()->UseTransform<RectTransform>();
}

void Graphic::SetTint(eng::Color tint) {
    m_tint = tint;
    m_fading = false;
}

void Graphic::CrossFadeTint(eng::Color target, float seconds, bool ignoreTimeScale) {
    if (seconds <= 0.0f) {
        SetTint(target);
        return;
    }
    m_fadeFrom = m_tint;
    m_fadeTo = target;
    m_fadeSeconds = seconds;
    m_fadeElapsed = 0.0f;
    m_fadeUnscaled = ignoreTimeScale;
    m_fading = true;
}

void Graphic::Update() {
    if (!m_fading) return;
    m_fadeElapsed += m_fadeUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float t = m_fadeElapsed / m_fadeSeconds;
    m_tint = Lerp(m_fadeFrom, m_fadeTo, t);
    if (t >= 1.0f) m_fading = false;
}

eng::Color Graphic::EffectiveColor() const {
    eng::Color color = Multiply(m_color, m_tint);
    if (const SceneObject* object = GetSceneObject()) color.a *= CanvasGroup::EffectOn(*object).alpha;
    return color;
}

RectTransform* Graphic::GetRectTransform() const {
    return GetSceneObject() ? dynamic_cast<RectTransform*>(GetSceneObject()->GetTransform()) : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    for (const SceneObject* o = GetSceneObject(); o; o = o->Parent()) {
        Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && canvas->Enabled()) return canvas;
    }
    return nullptr;
}

}  // namespace eng
