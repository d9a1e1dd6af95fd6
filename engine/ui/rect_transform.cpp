#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct AnchorBox {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};
};

AnchorBox BoxIn(const Rect* parentRect, const RectLayout& layout) {
    if (!parentRect) return {};
    const Vector2 origin{parentRect->x, parentRect->y};
    const Vector2 size{parentRect->width, parentRect->height};
    return {origin + size * layout.anchorMin, origin + size * layout.anchorMax};
}

}  // namespace

RectTransform::RectTransform() : m_appliedPosition(kNaN, kNaN) {}

Vector2 RectTransform::AnchorPivotPoint(const eng::Rect* parentRect) const {
    const AnchorBox box = BoxIn(parentRect, m_layout);
    return box.min + (box.max - box.min) * m_layout.pivot;
}

void RectTransform::AdoptWrittenPosition(const eng::Rect* parentRect) {
    if (m_drivenByCanvas) return;
    const Vector3 local = LocalPosition();
    // NaN never compares equal, so the first layout of a converted transform adopts the pose it came with.
    if (local.x == m_appliedPosition.x && local.y == m_appliedPosition.y) return;
    m_layout.anchoredPosition = Vector2(local.x, local.y) - AnchorPivotPoint(parentRect);
    m_appliedPosition = Vector2(local.x, local.y);
}

void RectTransform::LayOut(const eng::Rect* parentRect) {
    AdoptWrittenPosition(parentRect);
    const AnchorBox box = BoxIn(parentRect, m_layout);
    const Vector2 size = (box.max - box.min) + m_layout.sizeDelta;
    m_rect = {-size.x * m_layout.pivot.x, -size.y * m_layout.pivot.y, size.x, size.y};
    const Vector2 place = box.min + (box.max - box.min) * m_layout.pivot + m_layout.anchoredPosition;
    Vector3 local = LocalPosition();
    local.x = place.x;
    local.y = place.y;
    SetLocalPosition(local);
    m_appliedPosition = place;
}

void RectTransform::Relayout() {
    if (SceneObject* object = GetSceneObject()) {
        UILayout::UpdateSubtree(*object);
    } else {
        LayOut(nullptr);
    }
}

void RectTransform::SetAnchorMin(Vector2 anchorMin) {
    RectLayout layout = Layout();
    layout.anchorMin = anchorMin;
    SetLayout(layout);
}

void RectTransform::SetAnchorMax(Vector2 anchorMax) {
    RectLayout layout = Layout();
    layout.anchorMax = anchorMax;
    SetLayout(layout);
}

void RectTransform::SetPivot(Vector2 pivot) {
    RectLayout layout = Layout();
    layout.pivot = pivot;
    SetLayout(layout);
}

Vector2 RectTransform::AnchoredPosition() const {
    return Layout().anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition) {
    RectLayout layout = Layout();
    layout.anchoredPosition = anchoredPosition;
    SetLayout(layout);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    RectLayout layout = Layout();
    layout.sizeDelta = sizeDelta;
    SetLayout(layout);
}

RectLayout RectTransform::Layout() const {
    auto* self = const_cast<RectTransform*>(this);
    if (SceneObject* object = GetSceneObject()) {
        UILayout::RefreshChain(*object);
    } else {
        self->AdoptWrittenPosition(nullptr);
    }
    return m_layout;
}

void RectTransform::SetLayout(const RectLayout& layout) {
    // All five values are the caller's: a position written through the Transform since the last layout is
    // superseded, not adopted.
    m_layout = layout;
    m_appliedPosition = Vector2(LocalPosition().x, LocalPosition().y);
    Relayout();
}

void RectTransform::StretchOverParent() {
    RectLayout layout = Layout();
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.anchoredPosition = {0.0f, 0.0f};
    layout.sizeDelta = {0.0f, 0.0f};
    SetLayout(layout);
}

Rect RectTransform::Rect() const {
    if (SceneObject* object = GetSceneObject()) UILayout::RefreshChain(*object);
    return m_rect;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const eng::Rect r = Rect();
    const glm::mat4 toWorld = WorldMatrix();
    auto at = [&toWorld](float x, float y) { return Vector3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const std::array<Vector3, 4> world = WorldCorners();
    return {Vector2(world[0]), Vector2(world[1]), Vector2(world[2]), Vector2(world[3])};
}

Rect RectTransform::ScreenRect() const {
    return BoundsOf(ScreenCorners());
}

Rect RectTransform::BoundsOf(const std::array<Vector2, 4>& corners) {
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenCenter() const {
    const std::array<Vector2, 4> corners = ScreenCorners();
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    if (SceneObject* object = GetSceneObject()) UILayout::RefreshChain(*object);
    // Screen-space UI looks straight down the z axis: solve toWorld * (u, v, 0, 1) = (screen.x, screen.y, *).
    const glm::mat4 m = WorldMatrix();
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // det is the z of the plane's normal (x axis x y axis); against the normal's length it is the cosine of the
    // plane's turn away from the screen.
    const float normal = glm::length(glm::cross(Vector3(m[0]), Vector3(m[1])));
    if (normal == 0.0f || std::abs(det) < 1e-5f * normal) return std::nullopt;
    const float px = screenPoint.x - m[3][0];
    const float py = screenPoint.y - m[3][1];
    return Vector2((d * px - b * py) / det, (a * py - c * px) / det);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint);
    if (!local) return false;
    const eng::Rect r = m_rect;
    return local->x >= r.x && local->x <= r.x + r.width && local->y >= r.y && local->y <= r.y + r.height;
}

}  // namespace eng
