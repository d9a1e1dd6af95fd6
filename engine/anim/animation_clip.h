#pragma once
// eng::AnimationClip: keyframed motion of an object's descendants over a fixed length, and optionally the
// object's own travel (root motion). Part of an animator controller asset (engine/anim/animator_controller.h);
// immutable once the controller is built.
//
// Curves: one per descendant path ("ModelRoot/Body", relative to the animated object), with position keys
// (local position) and rotation keys (local rotation). Between keys, positions are interpolated linearly and
// rotations spherically; before the first key and after the last the nearest key holds.
//
// Time: a clip is sampled at a clip time t >= 0. A looping clip repeats (t modulo its length), and its root
// travel accumulates over the cycles; a clip that does not loop holds its last pose and its travel stops.
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace eng {

struct PositionKey {
    float time = 0.0f;  // seconds from the clip's start, within [0, length]
    Vector3 value;
};

struct RotationKey {
    float time = 0.0f;  // seconds from the clip's start, within [0, length]
    Quaternion value;
};

struct TransformCurve {
    std::string path;                    // descendant path from the animated object
    int target = 0;                      // index of `path` in the controller's list of paths
    std::vector<PositionKey> positions;  // by time, ascending; empty: the clip leaves the position alone
    std::vector<RotationKey> rotations;  // by time, ascending; empty: the clip leaves the rotation alone
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds of one play (> 0)
    bool loop = false;
    std::vector<TransformCurve> curves;
    // The object's own offset from where the clip began, by clip time (ascending); empty: no root motion.
    std::vector<PositionKey> rootMotion;

    // Clip time folded into one play: modulo the length when looping, clamped to [0, length] otherwise.
    float LocalTime(float clipTime) const;
    // How far the root has travelled from clip time 0 to `clipTime` (cycles of a looping clip included).
    Vector3 RootTravel(float clipTime) const;
};

Vector3 SamplePositions(const std::vector<PositionKey>& keys, float time);
Quaternion SampleRotations(const std::vector<RotationKey>& keys, float time);

}  // namespace eng
