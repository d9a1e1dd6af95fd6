#include "engine/ui/ui_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace eng {
namespace {

// A canvas counts for the layout while its component is enabled, whatever the activity of its object, so the
// rectangles of hidden panels stay right too.
Canvas* LayoutCanvas(const SceneObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

}  // namespace

void UILayout::UpdateAll() {
    for (Canvas* canvas : Canvas::AllCanvases()) {
        SceneObject* object = canvas->GetSceneObject();
        if (!object || object->IsDestroying() || !canvas->Enabled() || CanvasAbove(*object)) continue;
        LayOutTree(*object, nullptr, false);
    }
}

void UILayout::UpdateSubtree(SceneObject& object) {
    const Rect* parentRect = nullptr;
    if (SceneObject* parent = object.Parent()) {
        RefreshChain(*parent);
        if (auto* parentRt = dynamic_cast<RectTransform*>(parent->GetTransform())) parentRect = &parentRt->m_rect;
    }
    LayOutTree(object, parentRect, CanvasAbove(object));
}

void UILayout::RefreshChain(const SceneObject& object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = const_cast<SceneObject*>(&object); o; o = o->Parent()) chain.push_back(o);
    const Rect* parentRect = nullptr;
    bool canvasAbove = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject& node = **it;
        auto* rt = dynamic_cast<RectTransform*>(node.GetTransform());
        if (rt) LayOutNode(node, *rt, parentRect, canvasAbove);
        parentRect = rt ? &rt->m_rect : nullptr;
        canvasAbove = canvasAbove || LayoutCanvas(node);
    }
}

void UILayout::LayOutTree(SceneObject& object, const Rect* parentRect, bool canvasAbove) {
    auto* rt = dynamic_cast<RectTransform*>(object.GetTransform());
    if (rt) LayOutNode(object, *rt, parentRect, canvasAbove);
    const Rect* childParent = rt ? &rt->m_rect : nullptr;
    const bool childCanvasAbove = canvasAbove || LayoutCanvas(object);
    for (const auto& child : object.Children()) {
        if (!child->IsDestroying()) LayOutTree(*child, childParent, childCanvasAbove);
    }
}

void UILayout::LayOutNode(SceneObject& object, RectTransform& rect, const Rect* parentRect, bool canvasAbove) {
    Canvas* canvas = canvasAbove ? nullptr : LayoutCanvas(object);
    rect.m_drivenByCanvas = canvas != nullptr;
    if (canvas) {
        canvas->DriveRootRect(rect);
    } else {
        rect.LayOut(parentRect);
    }
}

bool UILayout::CanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        if (LayoutCanvas(*o)) return true;
    }
    return false;
}

}  // namespace eng
