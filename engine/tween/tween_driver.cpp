#include "engine/tween/tween_driver.h"

#include <cmath>

namespace eng {

float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}

Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Color Interpolate(Color a, Color b, float t) {
    return Color{Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
                 Interpolate(a.a, b.a, t)};
}

Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    // q and -q are the same turn; taking the one nearer to `a` keeps to the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const float cosine = glm::dot(a, b);
    if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);  // nearly equal: the arc is a straight line
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return glm::normalize(a * (std::sin((1.0f - t) * angle) / sine) + b * (std::sin(t * angle) / sine));
}

}  // namespace eng
