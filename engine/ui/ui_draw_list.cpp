/*
 * Walks the active root canvases and flattens their graphics into one back-to-front list.
 * CollectUIGraphics updates the layout, orders the roots by hierarchy and hands them to a
 * Collector, which gathers graphics into batches, one per sorting canvas, and finally joins the
 * batches by sorting order. The entries also carry what ray casts need; UIDrawList::Build keeps
 * just the drawn ones.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/core/subsystems.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list_internal.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace eng {
namespace {

// The graphics drawn with one sorting canvas, in hierarchy order.
struct Batch {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::vector<UIGraphicEntry> entries;
};

// Where an object stands in the hierarchy: its scene's index, then the sibling index of each object on the
// way down. Comparing keys compares depth-first order.
std::vector<int> HierarchyKey(const SceneObject& object) {
    std::vector<int> key;
    // Collected from the object upwards, then the scene, and reversed at the end: child 0 of root
    // object 2 in scene 1 gives {1, 2, 0}. A parent's key is a prefix of its child's, so the
    // parent sorts first.
    for (const SceneObject* o = &object; o; o = o->Parent()) key.push_back(o->GetSiblingIndex());
    const std::vector<Scene*> scenes = Subsystems::Get<SceneManager>().AllScenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), object.GetScene());
    key.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

Canvas* ActiveCanvasOf(const SceneObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

bool HasRaycaster(const Canvas* canvas) {
    const GraphicRaycaster* raycaster = canvas ? canvas->GetComponent<GraphicRaycaster>() : nullptr;
    return raycaster && raycaster->IsActiveAndEnabled();
}

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& rect) {
    // No clip means unlimited, which differs from an empty clip where nothing shows.
    if (!clip) return rect;
    const float x0 = std::max(clip->x, rect.x);
    const float y0 = std::max(clip->y, rect.y);
    const float x1 = std::min(clip->x + clip->width, rect.x + rect.width);
    const float y1 = std::min(clip->y + clip->height, rect.y + rect.height);
    // Rectangles that do not meet give size 0, not a negative one: a clip from 0 to 100 and a rect
    // from 120 to 150 give x1 - x0 = -20, so width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
public:
    void AddRoot(Canvas& root) {
        const std::size_t batch = NewBatch(root);
        Walk(*root.GetSceneObject(), batch, std::nullopt, &root, root.ScaleFactor(), true);
    }

    void Finish(std::vector<UIGraphicEntry>& out) {
        // Must be stable: batches are created in hierarchy order, and that order decides between
        // equal sorting orders.
        std::stable_sort(m_batches.begin(), m_batches.end(),
                         [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
        for (Batch& batch : m_batches) {
            for (UIGraphicEntry& entry : batch.entries) out.push_back(std::move(entry));
        }
    }

private:
    std::size_t NewBatch(const Canvas& canvas) {
        m_batches.push_back({&canvas, canvas.SortingOrder(), {}});
        return m_batches.size() - 1;
    }

    // Visits an object before its children. The batch is passed as an index because NewBatch may
    // reallocate m_batches further down, which would invalidate a reference.
    void Walk(SceneObject& object, std::size_t batch, std::optional<Rect> clip, const Canvas* nearest, float scale,
              bool isRoot) {
        if (!object.ActiveSelf() || object.IsDestroying()) return;
        if (!isRoot) {
            if (Canvas* canvas = ActiveCanvasOf(object)) {
                // The nearest canvas and the batch can differ: a nested canvas without override
                // sorting decides about ray casts for its subtree, but its graphics stay in the
                // batch above. The scale remains the root's.
                nearest = canvas;
                if (canvas->OverrideSorting()) batch = NewBatch(*canvas);
            }
        }
        const Mask* mask = object.GetComponent<Mask>();
        if (mask && !mask->IsActiveAndEnabled()) mask = nullptr;
        auto* rect = dynamic_cast<RectTransform*>(object.GetTransform());

        std::array<Vector2, 4> corners{};
        Rect bounds;
        if (rect) {
            corners = rect->ScreenCorners();
            bounds = RectTransform::BoundsOf(corners);
        }
        // One scratch vector serves the whole walk. It is used up before the recursion below,
        // which clears and refills it.
        m_graphics.clear();
        object.GetComponents<Graphic>(m_graphics);
        for (Graphic* graphic : m_graphics) {
            if (!graphic->Enabled() || !rect) continue;
            UIGraphicEntry entry;
            UIDrawItem& item = entry.item;
            item.graphic = graphic;
            item.kind = graphic->Kind();
            item.canvas = m_batches[batch].canvas;
            item.sortingOrder = m_batches[batch].sortingOrder;
            item.scaleFactor = scale;
            item.corners = corners;
            item.screenRect = bounds;
            item.color = graphic->EffectiveColor();
            // This is the clip from the ancestors; a mask on this same object does not clip its
            // own graphic.
            item.clip = clip;
            entry.drawn = !mask || mask->ShowMaskGraphic();
            entry.raycastable =
                graphic->RaycastTarget() && CanvasGroup::EffectOn(object).blocksRaycasts && HasRaycaster(nearest);
            m_batches[batch].entries.push_back(std::move(entry));
        }
        // A mask narrows the clip for its children to its bounding box, so a rotated mask clips to
        // the upright box around it. Nested masks intersect.
        const std::optional<Rect> childClip = mask && rect ? Intersect(clip, bounds) : clip;
        for (const auto& child : object.Children()) Walk(*child, batch, childClip, nearest, scale, false);
    }

    std::vector<Batch> m_batches;
    std::vector<Graphic*> m_graphics;
};

}  // namespace

void CollectUIGraphics(std::vector<UIGraphicEntry>& out) {
    out.clear();
    if (!Subsystems::Find<SceneManager>()) return;
    // Must come before the walk, which reads corners and scale factors.
    UILayout::UpdateAll();
    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* canvas : Canvas::AllCanvases()) {
        SceneObject* object = canvas->GetSceneObject();
        if (!object || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        roots.emplace_back(HierarchyKey(*object), canvas);
    }
    // Compares the keys alone, so canvas addresses never influence the order.
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Collector collector;
    for (auto& [key, canvas] : roots) collector.AddRoot(*canvas);
    collector.Finish(out);
}

std::vector<UIDrawItem> UIDrawList::Build() {
    std::vector<UIGraphicEntry> entries;
    CollectUIGraphics(entries);
    std::vector<UIDrawItem> items;
    items.reserve(entries.size());
    for (UIGraphicEntry& entry : entries) {
        // Hidden mask graphics are dropped here and not during collection, because they can still
        // be raycast targets.
        if (entry.drawn) items.push_back(std::move(entry.item));
    }
    return items;
}

}  // namespace eng
