#pragma once
// Readable failure messages for the input tests: GoogleTest finds these printers by argument-dependent lookup,
// so a mismatched vector or touch phase prints as "(12, -15)" or "Ended" instead of raw bytes.
#include "engine/core/math.h"
#include "engine/input/input.h"

#include <ostream>

namespace glm {

inline void PrintTo(const vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

}  // namespace glm

namespace eng {

inline void PrintTo(TouchPhase phase, std::ostream* out) {
    constexpr const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *out << kNames[static_cast<int>(phase)];
}

}  // namespace eng
