/*
 * Keeps a registry of canvases, finds the canvas above that governs a given one, and fits a root
 * canvas's rect to the screen. The walks up the parents pass over canvases that are disabled or
 * being destroyed, so switching one off can make a nested canvas a root. The scale factor is
 * worked out on demand and not stored.
 */
#include "engine/ui/canvas.h"

#include "engine/core/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A function-local static is built at first use, so the list exists before the first canvas
// constructor adds to it, whatever the static initialisation order.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool CountsAsCanvas(const Canvas* canvas) {
    return canvas && canvas->Enabled() && !canvas->IsDestroying();
}

Canvas* CanvasOf(const SceneObject* object) {
    Canvas* canvas = object ? object->GetComponent<Canvas>() : nullptr;
    return CountsAsCanvas(canvas) ? canvas : nullptr;
}

}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    return Registry();
}

void Canvas::Awake() {
    GetSceneObject()->UseTransform<RectTransform>();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* object = GetSceneObject();
    if (!object) return true;
    for (const SceneObject* o = object->Parent(); o; o = o->Parent()) {
        if (CanvasOf(o)) return false;
    }
    return true;
}

// The walk does not stop at the first canvas it meets: each further one replaces it, so the
// topmost wins.
Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const SceneObject* object = GetSceneObject();
    for (const SceneObject* o = object ? object->Parent() : nullptr; o; o = o->Parent()) {
        if (Canvas* c = CanvasOf(o)) root = c;
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const {
    if (m_overrideSorting || IsRootCanvas()) return const_cast<Canvas*>(this);
    // A canvas without an object counts as a root and has returned above, so GetSceneObject() is
    // not null here.
    for (const SceneObject* o = GetSceneObject()->Parent(); o; o = o->Parent()) {
        Canvas* c = CanvasOf(o);
        if (c && (c->m_overrideSorting || c->IsRootCanvas())) return c;
    }
    return const_cast<Canvas*>(this);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return ComputeScaleFactor(
        Vector2(static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())),
        root->m_referenceResolution, root->m_matchWidthOrHeight);
}

// Blends the two ratios in log space: screen 1600x1200 with reference 800x300 gives ratios 2 and
// 4, logs 1 and 2, and match 0.5 yields 2^1.5, about 2.83. Sizes of zero or less would break the
// division or the logarithm, so they give 1.
float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

RectTransform* Canvas::GetRectTransform() const {
    return GetSceneObject() ? dynamic_cast<RectTransform*>(GetSceneObject()->GetTransform()) : nullptr;
}

void Canvas::DriveRootRect(RectTransform& rect) {
    const Vector2 screen(static_cast<float>(Application::ScreenWidth()),
                         static_cast<float>(Application::ScreenHeight()));
    const float scale = ComputeScaleFactor(screen, m_referenceResolution, m_matchWidthOrHeight);
    const Vector2 size = screen / scale;
    const Vector2 pivot = rect.m_layout.pivot;
    rect.m_layout.sizeDelta = size;
    // The rect is relative to the pivot: size 800x600 with pivot (0.5, 0.5) starts at (-400,
    // -300).
    rect.m_rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};

    const Vector3 parentScale = rect.Parent() ? rect.Parent()->LossyScale() : Vector3(1.0f);
    // Divides out the parent's scale so that the world scale comes to `scale`: 2 under a parent of
    // 0.5 needs a local 4. A parent axis of 0 cannot be divided out.
    auto divide = [scale](float parent) { return parent == 0.0f ? scale : scale / parent; };
    rect.SetLocalScale({divide(parentScale.x), divide(parentScale.y), divide(parentScale.z)});
    rect.SetRotation(kIdentityRotation);
    rect.SetPosition({screen.x * pivot.x, screen.y * pivot.y, rect.Position().z});
    // Read only after SetPosition, which works in world space, so both stored positions match the
    // resulting local one.
    const Vector3 local = rect.LocalPosition();
    rect.m_layout.anchoredPosition = Vector2(local.x, local.y);
    rect.m_appliedPosition = Vector2(local.x, local.y);
}

}  // namespace eng
