#include "engine/tween/punch_driver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

Vector3 PunchOffset(const PunchSettings& punch, float progress) {
    const float t = Clamp01(progress);
    if (t <= 0.0f || t >= 1.0f) return Vector3{0, 0, 0};
    const float swings = static_cast<float>(std::max(punch.vibrato, 1));
    // A whole number of half waves over the duration, so every swing starts and ends at the rest value.
    float wave = std::sin(t * swings * std::numbers::pi_v<float>);
    if (wave < 0.0f) wave *= std::clamp(punch.elasticity, 0.0f, 1.0f);
    return punch.amount * (wave * (1.0f - t));
}

PunchDriver::PunchDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter, PunchSettings punch)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_punch(punch) {}

void PunchDriver::Begin() {
    if (m_getter) m_rest = m_getter();
}

void PunchDriver::Apply(float progress) {
    if (m_setter) m_setter(m_rest + PunchOffset(m_punch, progress));
}

void PunchDriver::ApplyEnd(bool) {
    if (m_setter) m_setter(m_rest);
}

}  // namespace eng
