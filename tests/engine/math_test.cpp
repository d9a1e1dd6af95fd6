/*
 * Pins down the engine's math conventions with worked values: angles in degrees, the axes that
 * yaw, pitch and roll turn, the ranges of returned angles, and the answers for zero-length or
 * out-of-range input. Three helpers compare vectors, rotations and angles within a tolerance and
 * return an AssertionResult, so that a failure prints what differed. Rotations are built from
 * Euler angles, an axis or a forward direction, then checked by turning vectors or by reading the
 * angles back.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    // A NaN length compares false here and so counts as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << "), expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
    // The dot is the cosine of half the angle between the two rotations, so the limit of 1 - 1e-5
    // lets through about half a degree.
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d >= 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d;
}

// Angles compared on the circle, so 359.99999 and 0 agree.
::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected, float tolerance = 1e-2f) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(DeltaAngle(actual[i], expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "angle " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MathRotation, EulerFollowsTheEngineConventions) {
    struct Case {
        Vector3 euler;  // pitch, yaw, roll
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // positive yaw turns +z toward +x
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{-90, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // positive roll turns +x toward +y
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
        // The order Ry * Rx * Rz: each pair below gives another answer in the other order.
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        // For euler (90, 90, 0) and +x, the pitch leaves +x alone and the yaw then turns it to -z.
        // With the yaw first, +x would go to -z and the pitch would lift that to +y.
        EXPECT_TRUE(Near(Rotate(EulerToQuaternion(c.euler), c.input), c.expected));
    }
}

TEST(MathRotation, AxesOfAYawedRotation) {
    const Quaternion q = EulerToQuaternion({0, 90, 0});
    EXPECT_TRUE(Near(Forward(q), {1, 0, 0}));
    EXPECT_TRUE(Near(Right(q), {0, 0, -1}));
    EXPECT_TRUE(Near(Up(q), {0, 1, 0}));
}

TEST(MathRotation, AngleAxisMatchesEulerAndIgnoresAxisLength) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 1, 0}), EulerToQuaternion({0, 90, 0})));
    EXPECT_TRUE(SameRotation(AngleAxis(30, {2, 0, 0}), EulerToQuaternion({30, 0, 0})));
    // A zero axis gives no direction to turn about, so the angle of 45 is dropped.
    EXPECT_TRUE(SameRotation(AngleAxis(45, {0, 0, 0}), kIdentityRotation));
}

TEST(MathRotation, EulerReadsBackInRangeForNamedAngles) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    // Readings are wrapped into 0 to 360: -10 comes back as 350, 400 as 40 and -400 as 320. The
    // pitches stay within 90 degrees of level, where the same three angles come back; past that
    // another triple can stand for the same rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{45, 400, -400}, {45, 40, 320}}, {{89, 180, 179}, {89, 180, 179}}, {{-89.5f, 271, 1}, {270.5f, 271, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        const Vector3 out = QuaternionToEuler(EulerToQuaternion(c.in));
        EXPECT_TRUE(SameAngles(out, c.expected));
    }
}

TEST(MathRotation, EulerRoundTripsOverAGridAndStaysInRange) {
    // The steps give 16 * 18 * 10 = 2880 rotations. Pitch runs from -180 to 165 and comes no
    // nearer to a pole than -88; the poles have their own test.
    for (float pitch = -180; pitch <= 180; pitch += 23) {
        for (float yaw = -360; yaw <= 360; yaw += 41) {
            for (float roll = -180; roll <= 180; roll += 37) {
                const Quaternion q = EulerToQuaternion({pitch, yaw, roll});
                const Vector3 euler = QuaternionToEuler(q);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(euler[i], 0.0f);
                    ASSERT_LT(euler[i], 360.0f);
                }
                // Rotations are compared, not angles: pitch 120 alone is the same turn as pitch 60
                // with yaw 180 and roll 180.
                ASSERT_TRUE(SameRotation(EulerToQuaternion(euler), q))
                    << "euler (" << pitch << ", " << yaw << ", " << roll << ")";
            }
        }
    }
}

TEST(MathRotation, PolesPutTheWholeTurnInTheYaw) {
    // Looking straight down, yaw and roll turn about the same axis: yaw 30 with roll 20 is yaw 10.
    const Quaternion down = EulerToQuaternion({90, 30, 20});
    EXPECT_TRUE(SameAngles(QuaternionToEuler(down), {90, 10, 0}));
    EXPECT_TRUE(SameRotation(EulerToQuaternion(QuaternionToEuler(down)), down));
    // Looking straight up they add.
    const Quaternion up = EulerToQuaternion({-90, 30, 20});
    // The pitch of -90 wraps to 270, the yaw reads 30 + 20 = 50 and the roll 0.
    EXPECT_TRUE(SameAngles(QuaternionToEuler(up), {270, 50, 0}));
    EXPECT_TRUE(SameRotation(EulerToQuaternion(QuaternionToEuler(up)), up));
}

TEST(MathRotation, TinyNegativeAnglesReadBackBelow360) {
    // Adding 360 to -1e-5 in float rounds to 360 itself, since floats there lie about 3e-5 apart,
    // so a plain wrap would leave the range.
    const Vector3 euler = QuaternionToEuler(EulerToQuaternion({-1e-5f, -1e-5f, -1e-5f}));
    for (int i = 0; i < 3; ++i) EXPECT_LT(euler[i], 360.0f);
}

TEST(MathRotation, LookRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedForward;
        Vector3 expectedUp;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -5}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, -1, 1}, {0, 1, 0}, {0, -0.70710678f, 0.70710678f}, {0, 0.70710678f, 0.70710678f}},
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},  // rolled: up along +x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
        // The up vector is a hint that is squared to forward: for forward (0, -1, 1) and up +y,
        // taking out the part along forward leaves (0, 0.5, 0.5), which normalizes to (0, 0.7071,
        // 0.7071).
        const Quaternion q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(Forward(q), c.expectedForward));
        EXPECT_TRUE(Near(Up(q), c.expectedUp));
    }
    EXPECT_TRUE(SameAngles(QuaternionToEuler(LookRotation({1, 0, 0})), {0, 90, 0}));
}

TEST(MathRotation, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), kIdentityRotation));
    // Forward along up: still points forward where asked.
    EXPECT_TRUE(Near(Forward(LookRotation({0, 3, 0})), {0, 1, 0}));
    EXPECT_TRUE(Near(Forward(LookRotation({0, -1, 0})), {0, -1, 0}));
    // With up on the same line as forward the roll is undetermined, so just the direction is
    // checked.
    EXPECT_TRUE(Near(Forward(LookRotation({0, 0, -1}, {0, 0, 1})), {0, 0, -1}));
}

TEST(MathScalar, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(Repeat(2.5f, 1), 0.5f);
    EXPECT_LT(Repeat(-1e-7f, 360), 360.0f);

    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // Half a turn comes back as +180 whichever way it is given, so the result lies above -180 and
    // goes up to 180.
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(0, -180), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(-720, 90), 90);
}

TEST(MathScalar, InterpolationClampsAndMovesWithoutOvershoot) {
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Clamp01(2), 1);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Lerp(4, 10, -1), 4);
    EXPECT_TRUE(Near(Lerp(Vector3{0, 0, 0}, Vector3{2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 30), 1);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(InverseLerp(5, 5, 7), 0);

    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(10, 0, 3), 7);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 30), 10);
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(Near(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 9), {3, 4, 0}));
    EXPECT_TRUE(Near(MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, 0), {1, 1, 1}));
}

TEST(MathVector, ProjectionLengthsAndNormalizing) {
    // The normal's length does not matter: (0, 2, 0) takes out the same y part as a unit normal,
    // and a zero normal takes out nothing.
    EXPECT_TRUE(Near(ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
    EXPECT_TRUE(Near(ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3}));
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {4, 5, 1}), 5);
    EXPECT_FLOAT_EQ(SqrMagnitude({1, 2, 2}), 9);
    EXPECT_TRUE(Near(Normalized({3, 4, 0}), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(Normalized({0, 0, 0}), {0, 0, 0}));
    // Too short to give a reliable direction, so it counts as zero.
    EXPECT_TRUE(Near(Normalized({1e-9f, 0, 0}), {0, 0, 0}));
}

TEST(MathColor, DefaultsConstantsAndLerp) {
    EXPECT_EQ(Color{}, Color::kWhite);
    EXPECT_NE(Color::kBlack, Color::kClear);
    EXPECT_EQ((Color{0, 0, 0, 0}), Color::kClear);
    EXPECT_EQ(Lerp(Color::kWhite, Color::kBlack, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Lerp(Color::kClear, Color::kWhite, 2), Color::kWhite);
    EXPECT_EQ(Color32{}, (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace eng
