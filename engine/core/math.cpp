#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr Vector3 kAxisX{1.0f, 0.0f, 0.0f};
constexpr Vector3 kAxisY{0.0f, 1.0f, 0.0f};
constexpr Vector3 kAxisZ{0.0f, 0.0f, 1.0f};

// Below this squared length a vector counts as zero.
constexpr float kZeroSqrLength = 1e-12f;
// Below this cos(pitch) the rotation counts as pointing straight up or down; about 0.03 degrees from the pole,
// where yaw and roll can no longer be told apart reliably in float.
constexpr float kPoleCosine = 5e-4f;

float WrapDegrees(float degrees) {
    return Repeat(degrees, 360.0f);
}

// The shortest turn taking unit vector `from` to unit vector `to`.
Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const float cosine = glm::dot(from, to);
    if (cosine < -0.999999f) {
        // Opposite vectors: any axis at right angles to them does; cross with x unless `from` lies along x.
        Vector3 axis = glm::cross(kAxisX, from);
        if (glm::dot(axis, axis) < kZeroSqrLength) axis = glm::cross(kAxisY, from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(Quaternion(1.0f + cosine, glm::cross(from, to)));
}

}  // namespace

Quaternion EulerToQuaternion(Vector3 degrees) {
    return AngleAxis(degrees.y, kAxisY) * AngleAxis(degrees.x, kAxisX) * AngleAxis(degrees.z, kAxisZ);
}

Vector3 QuaternionToEuler(Quaternion rotation) {
    // With M = Ry(yaw) Rx(pitch) Rz(roll), by (row, column): M(1,2) = -sin(pitch), M(1,0) = cos(pitch) sin(roll),
    // M(1,1) = cos(pitch) cos(roll), M(0,2) = sin(yaw) cos(pitch), M(2,2) = cos(yaw) cos(pitch).
    // glm matrices index [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = -m[2][1];
    const float cosPitch = std::hypot(m[0][1], m[1][1]);
    float pitch = std::atan2(sinPitch, cosPitch);
    float yaw;
    float roll;
    if (cosPitch > kPoleCosine) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // At the pole M(0,0) = cos(yaw -+ roll) and M(2,0) = -sin(yaw -+ roll); with roll 0 that is the yaw.
        pitch = sinPitch > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)), WrapDegrees(glm::degrees(roll))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    if (glm::dot(axis, axis) < kZeroSqrLength) return kIdentityRotation;
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Vector3 Rotate(Quaternion rotation, Vector3 v) {
    return rotation * v;
}

Vector3 Forward(Quaternion rotation) {
    return rotation * kAxisZ;
}

Vector3 Right(Quaternion rotation) {
    return rotation * kAxisX;
}

Vector3 Up(Quaternion rotation) {
    return rotation * kAxisY;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    if (glm::dot(forward, forward) < kZeroSqrLength) return kIdentityRotation;
    const Vector3 f = glm::normalize(forward);
    const Vector3 side = glm::cross(up, f);
    if (glm::dot(side, side) < kZeroSqrLength) return FromToRotation(kAxisZ, f);
    const Vector3 r = glm::normalize(side);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

Color Lerp(Color a, Color b, float t) {
    const float k = Clamp01(t);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDelta;
}

float Repeat(float t, float length) {
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can put a tiny negative t at exactly `length` (or a hair outside the range).
    if (wrapped >= length || wrapped < 0.0f) return 0.0f;
    return wrapped;
}

float DeltaAngle(float current, float target) {
    float delta = WrapDegrees(target - current);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float sqrLength = glm::dot(planeNormal, planeNormal);
    if (sqrLength < kZeroSqrLength) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(b - a);
}

float SqrMagnitude(Vector3 v) {
    return glm::dot(v, v);
}

Vector3 Normalized(Vector3 v) {
    const float sqrLength = glm::dot(v, v);
    if (sqrLength < kZeroSqrLength) return Vector3{0.0f};
    return v / std::sqrt(sqrLength);
}

}  // namespace eng
