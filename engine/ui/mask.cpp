#include "engine/ui/mask.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Mask::Awake() {
    GetSceneObject()->UseTransform<RectTransform>();
}

}  // namespace eng
