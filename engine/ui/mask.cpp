#include "engine/ui/mask.h"

#include "engine/scene/scene_object.h"

namespace eng {

void Mask::Awake() {
    GetSceneObject()->UseRectTransform();
}

}  // namespace eng
