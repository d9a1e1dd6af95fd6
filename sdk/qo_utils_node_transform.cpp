// QoUtils's placement rule for SDK views: inside a parent, from an ad request's margins and scale.
#include "engine/core/subsystems.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/qo_utils.h"

namespace {

eng::Vector2 SizeOf(const eng::SceneObject& object) {
    const auto* rect = dynamic_cast<const eng::RectTransform*>(object.GetTransform());
    // An object without a RectTransform counts as a point, so its margins are measured to its
    // centre.
    if (!rect) return {0.0f, 0.0f};
    const eng::Rect r = rect->Rect();
    return {r.width, r.height};
}

}  // namespace

void QoUtils::setNodeTransform(eng::SceneObject* obj, QoAdParame& p) {
    if (!obj) return;
    if (!p.parent) {
        auto* scenes = eng::Subsystems::Find<eng::SceneManager>();
        p.parent = scenes ? scenes->FindObject("Canvas") : nullptr;
    }
    if (!p.parent) {
        showLog("no scene object \"Canvas\" to place an SDK view in", QoLogType::Error);
        return;
    }
    obj->SetParent(p.parent.Get(), false);
    // Both sizes are read after the view has been parented, so they are the ones in force under
    // the new parent.
    const eng::Vector2 size = SizeOf(*obj);
    const eng::Vector2 parentSize = SizeOf(*p.parent);
    const float s = p.scale;
    float y = 0;
    // A negative margin means unset, and top wins over bottom. With neither, y stays 0, the
    // centre. For a parent 1080 high and a view 200 high at scale 0.5, top 20 gives 540 - 50 - 20
    // = 470 and bottom 20 gives -470.
    if (p.top >= 0) {
        y = parentSize.y / 2 - size.y * s / 2 - p.top;
    } else if (p.bottom >= 0) {
        y = -(parentSize.y / 2 - size.y * s / 2 - p.bottom);
    }
    float x = 0;
    // Left wins over right in the same way: parent width 1920, view width 400, scale 0.5 and left
    // 10 give 10 + (100 - 960) = -850.
    if (p.left >= 0) {
        x = p.left + (size.x * s / 2 - parentSize.x / 2);
    } else if (p.right >= 0) {
        x = parentSize.x / 2 - size.x * s / 2 - p.right;
    }
    eng::Transform* transform = obj->GetTransform();
    transform->SetLocalScale({s, s, s});
    transform->SetLocalPosition({x, y, 0.0f});
}
