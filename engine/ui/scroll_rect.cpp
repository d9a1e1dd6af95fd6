#include "engine/ui/scroll_rect.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kEpsilon = 0.001f;

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = m_viewport.Get()) return viewport;
    return dynamic_cast<RectTransform*>(GetTransform());
}

bool ScrollRect::Measure(Bounds& view, Bounds& content) const {
    RectTransform* viewRect = ViewRect();
    RectTransform* contentRect = m_content.Get();
    if (!viewRect || !contentRect) return false;
    const Rect v = viewRect->Rect();
    view = {{v.x, v.y}, {v.x + v.width, v.y + v.height}};
    const glm::mat4 toView = viewRect->WorldToLocalMatrix();
    bool first = true;
    for (const Vector3& corner : contentRect->WorldCorners()) {
        const Vector2 p(toView * glm::vec4(corner, 1.0f));
        content.min = first ? p : glm::min(content.min, p);
        content.max = first ? p : glm::max(content.max, p);
        first = false;
    }
    const Vector2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.Size()[axis] - content.Size()[axis];
        if (excess <= 0.0f) continue;
        const float shift = -excess * (pivot[axis] - 0.5f);
        const float centre = (content.min[axis] + content.max[axis]) * 0.5f + shift;
        content.min[axis] = centre - view.Size()[axis] * 0.5f;
        content.max[axis] = centre + view.Size()[axis] * 0.5f;
    }
    return true;
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Bounds view, content;
    Vector2 offset(0.0f);
    if (m_movementType == MovementType::Unrestricted || !Measure(view, content)) return offset;
    const bool enabled[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float lo = content.min[axis] + delta[axis];
        const float hi = content.max[axis] + delta[axis];
        const float minOffset = view.min[axis] - lo;
        const float maxOffset = view.max[axis] - hi;
        if (minOffset < -kEpsilon) {
            offset[axis] = minOffset;
        } else if (maxOffset > kEpsilon) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds view, content;
    if (!Measure(view, content)) return Vector2(0.0f);
    Vector2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = content.Size()[axis] - view.Size()[axis];
        if (room <= kEpsilon) {
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        } else {
            result[axis] = (view.min[axis] - content.min[axis]) / room;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds view, content;
    RectTransform* contentRect = m_content.Get();
    if (!contentRect || !Measure(view, content)) return;
    Vector2 target = contentRect->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = content.Size()[axis] - view.Size()[axis];
        if (room <= kEpsilon) continue;
        const float wanted = view.min[axis] - position[axis] * room;
        target[axis] += wanted - content.min[axis];
    }
    MoveContentTo(target);
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    RectTransform* contentRect = m_content.Get();
    if (!contentRect) return;
    const Vector2 before = contentRect->AnchoredPosition();
    if (std::abs(before.x - anchoredPosition.x) < 1e-6f && std::abs(before.y - anchoredPosition.y) < 1e-6f) return;
    contentRect->SetAnchoredPosition(anchoredPosition);
    m_onValueChanged.InvokeFrom(
        "the scrolling of '" + (GetSceneObject() ? GetSceneObject()->Path() : std::string("?")) + "'",
        NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* viewRect = ViewRect();
    if (!IsActiveAndEnabled() || !viewRect || !m_content) return;
    // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
    const std::optional<Vector2> start = viewRect->ScreenPointToLocalPoint(eventData.pressPosition);
    if (!start) return;
    m_pointerStart = *start;
    m_contentStart = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* viewRect = ViewRect();
    RectTransform* contentRect = m_content.Get();
    if (!m_dragging || !IsActiveAndEnabled() || !viewRect || !contentRect) return;
    const std::optional<Vector2> now = viewRect->ScreenPointToLocalPoint(eventData.position);
    if (!now) return;
    const Vector2 current = contentRect->AnchoredPosition();
    Vector2 target = m_contentStart + (*now - m_pointerStart);
    if (!m_horizontal) target.x = current.x;
    if (!m_vertical) target.y = current.y;
    target += ClampOffset(target - current);
    MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

}  // namespace eng
