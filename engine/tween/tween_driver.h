#pragma once
// eng::TweenDriver: the part of a tween that knows its value. The tween system decides when and how far a tween
// has got (delay, duration, ease, loops); the driver reads the start value and writes the value for a progress.
// ValueDriver<T> drives any value with a getter and a setter by interpolation; Interpolate is defined for every
// type the tweens support (float, Vector2, Vector3, Color, Quaternion).
//
// The tween system calls a driver only while the tween's target (if any) is alive, which is why the getter and
// the setter may hold raw pointers to the target or to what it owns.
#include "engine/core/math.h"

#include <concepts>
#include <functional>
#include <utility>

namespace eng {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Once, when the tween starts (after its delay): reads the start value.
    virtual void Begin() = 0;
    // Writes the value for an eased progress: 0 the start, 1 the end, beyond them for overshooting eases.
    virtual void Apply(float progress) = 0;
    // Writes the end value (or the start value) exactly, with no rounding from interpolation.
    virtual void ApplyEnd(bool atEnd) = 0;
};

// Unclamped: a progress outside [0, 1] extrapolates, so overshooting eases overshoot.
float Interpolate(float a, float b, float t);
Vector2 Interpolate(Vector2 a, Vector2 b, float t);
Vector3 Interpolate(Vector3 a, Vector3 b, float t);
Color Interpolate(Color a, Color b, float t);  // per channel, alpha included
// Spherical, along the shorter arc.
Quaternion Interpolate(Quaternion a, Quaternion b, float t);

template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { Interpolate(a, b, t) } -> std::same_as<T>;
};

template <Tweenable T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    void Begin() override {
        if (m_getter) m_start = m_getter();
    }
    void Apply(float progress) override {
        if (m_setter) m_setter(Interpolate(m_start, m_end, progress));
    }
    void ApplyEnd(bool atEnd) override {
        if (m_setter) m_setter(atEnd ? m_end : m_start);
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    T m_end;
};

}  // namespace eng
