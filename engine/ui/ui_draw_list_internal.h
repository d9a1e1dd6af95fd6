#pragma once
// Internal to the UI toolkit: one walk over the canvases serves both the draw list and the ray casts, so what
// the pointer hits is exactly what is drawn, in the same order.
#include "engine/ui/ui_draw_list.h"

#include <vector>

namespace eng {

struct UIGraphicEntry {
    UIDrawItem item;
    bool drawn = true;         // false for a mask graphic the mask hides
    bool raycastable = false;  // raycast target, groups let rays through, its canvas has an active raycaster
};

// Back to front; runs UILayout::UpdateAll first.
void CollectUIGraphics(std::vector<UIGraphicEntry>& out);

}  // namespace eng
