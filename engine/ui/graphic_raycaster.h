#pragma once
// eng::GraphicRaycaster: lets the pointer hit the graphics of its canvas. Put it on a canvas's object; a graphic
// takes part in ray casts when the nearest active canvas above it (or on its object) has an active raycaster,
// the graphic is a raycast target and no canvas group above it has blocksRaycasts off.
//
// RaycastAll casts a screen point against all of them at once, front to back (the reverse of the draw order),
// honouring the masks' clipping; it lays the UI out first.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <vector>

namespace eng {

class Graphic;

struct RaycastHit {
    Ref<Graphic> graphic;
    Ref<SceneObject> object;   // the graphic's object
    Vector2 screenPosition{};  // the point cast, bottom-left pixels
    int sortingOrder = 0;      // of the canvas it is drawn with
    int index = 0;             // 0 for the front-most hit, then 1, 2...

    explicit operator bool() const { return object.Get() != nullptr; }
};

class GraphicRaycaster : public Component {
public:
    // Every hit under `screenPoint` (bottom-left pixels), front to back; empty when nothing is hit.
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
};

}  // namespace eng
