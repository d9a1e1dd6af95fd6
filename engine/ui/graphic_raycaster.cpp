#include "engine/ui/graphic_raycaster.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list_internal.h"

namespace eng {
namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The corners of a UI element form a parallelogram (it may be rotated or mirrored); a point on the edge counts.
bool InsideQuad(const std::array<Vector2, 4>& corners, Vector2 point) {
    bool anyPositive = false;
    bool anyNegative = false;
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[static_cast<std::size_t>(i)];
        const Vector2 b = corners[static_cast<std::size_t>((i + 1) % 4)];
        const float side = Cross(a, b, point);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
        area += a.x * b.y - b.x * a.y;
    }
    return area != 0.0f && !(anyPositive && anyNegative);
}

bool InsideClip(const std::optional<Rect>& clip, Vector2 p) {
    return !clip || (p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y &&
                     p.y <= clip->y + clip->height && clip->width > 0.0f && clip->height > 0.0f);
}

}  // namespace

std::vector<RaycastHit> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<UIGraphicEntry> entries;
    CollectUIGraphics(entries);
    std::vector<RaycastHit> hits;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const UIDrawItem& item = it->item;
        if (!it->raycastable || !InsideClip(item.clip, screenPoint) || !InsideQuad(item.corners, screenPoint)) {
            continue;
        }
        RaycastHit hit;
        auto* graphic = const_cast<Graphic*>(item.graphic);
        hit.graphic = Ref<Graphic>(graphic);
        hit.object = Ref<SceneObject>(graphic->GetSceneObject());
        hit.screenPosition = screenPoint;
        hit.sortingOrder = item.sortingOrder;
        hit.index = static_cast<int>(hits.size());
        hits.push_back(std::move(hit));
    }
    return hits;
}

}  // namespace eng
