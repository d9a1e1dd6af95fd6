#pragma once
// eng::PointerEventData: what the event system knows about the pointer (the mouse's left button, or the first
// finger on the screen), handed to every handler it calls. Positions are screen pixels from the bottom left.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic_raycaster.h"

namespace eng {

class SceneObject;

struct PointerEventData {
    int pointerId = -1;                // -1 the mouse, else the finger id (from 1)
    Vector2 position{};                // now
    Vector2 delta{};                   // since the last frame
    Vector2 pressPosition{};           // where the press began
    RaycastHit currentRaycast;         // the front-most hit under the pointer now
    RaycastHit pressRaycast;           // the front-most hit when the press began
    Ref<SceneObject> pointerEnter;     // the object under the pointer (the hit graphic's object)
    Ref<SceneObject> pointerPress;     // the press owner: it gets the release and the click; null once a drag took over
    Ref<SceneObject> rawPointerPress;  // the object hit when the press began
    Ref<SceneObject> pointerDrag;      // the object that gets the drag events of this press
    bool eligibleForClick = false;     // a release over the press owner will click
    bool dragging = false;             // the drag has begun (the pointer moved past the drag threshold)
};

}  // namespace eng
