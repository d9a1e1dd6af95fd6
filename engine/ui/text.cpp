/*
 * Turns an anchor into rectangle fractions by arithmetic on its enum value, and keeps font sizes
 * at 1 or more.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace eng {

Vector2 TextAnchorFraction(TextAnchor anchor) {
    // Needs the enum's order, three per row from the top: MiddleRight is 5, so column 2 gives x 1
    // and row 1 gives y 0.5.
    const int index = static_cast<int>(anchor);
    const float x = static_cast<float>(index % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
    return {x, y};
}

void Text::SetFontSize(int size) {
    m_fontSize = std::max(size, 1);
}

}  // namespace eng
