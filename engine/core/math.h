#pragma once
// The engine's vector, rotation and colour types and the helpers game code expects of them, on top of GLM.
//
// Conventions: +x right, +y up, +z forward (a left-handed view). Euler angles are degrees, x = pitch, y = yaw,
// z = roll, and a rotation is Ry(yaw) * Rx(pitch) * Rz(roll) applied to column vectors, each factor the standard
// right-handed axis-angle matrix. So a positive yaw turns +z toward +x, a positive pitch tips +z toward -y (looking
// down), and a positive roll turns +x toward +y. Euler angles read back in [0, 360).
//
// Pitfall: GLM's default constructors leave vectors and quaternions uninitialised; write `Vector3 v{}` (zero) and
// `Quaternion q = kIdentityRotation`, or initialise fields in class.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

// glm::quat takes (w, x, y, z).
inline constexpr Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// A linear RGBA colour, each channel 0..1 (default opaque white).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;  // transparent black

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};

// An RGBA colour with 8-bit channels, 0..255 (default opaque white).
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// An axis-aligned rectangle: x, y is its minimum corner; width and height are not negative in normal use.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Rotations. Angles are degrees throughout.
Quaternion EulerToQuaternion(Vector3 degrees);
// Returns angles in [0, 360) that EulerToQuaternion maps back to the same rotation. At the poles (pitch +-90)
// yaw and roll turn about the same axis; there the roll is 0 and the yaw carries the whole turn.
Vector3 QuaternionToEuler(Quaternion rotation);
// A zero axis gives the identity rotation; other axes need not be unit length.
Quaternion AngleAxis(float degrees, Vector3 axis);
Vector3 Rotate(Quaternion rotation, Vector3 v);
Vector3 Forward(Quaternion rotation);  // the rotated +z
Vector3 Right(Quaternion rotation);    // the rotated +x
Vector3 Up(Quaternion rotation);       // the rotated +y
// The rotation whose Forward is `forward` and whose Up lies in the plane of `forward` and `up`. A zero forward
// gives the identity; a forward parallel to `up` gives the shortest turn from +z to it.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3{0.0f, 1.0f, 0.0f});

// Scalars.
float Clamp01(float value);
// Lerp and InverseLerp clamp t (and their result) to [0, 1]. InverseLerp(a, a, v) is 0.
float Lerp(float a, float b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Color Lerp(Color a, Color b, float t);
float InverseLerp(float a, float b, float value);
// Moves toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// Wraps t into [0, length); length must be positive.
float Repeat(float t, float length);
// The shortest signed turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

// Vectors.
// A zero normal leaves the vector unchanged; the normal need not be unit length.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
float Distance(Vector3 a, Vector3 b);
float SqrMagnitude(Vector3 v);
// Unit length, or zero for a (nearly) zero vector.
Vector3 Normalized(Vector3 v);

}  // namespace eng
