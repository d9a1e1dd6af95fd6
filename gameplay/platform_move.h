#pragma once
// PlatformMove: a course platform that moves between waypoints and may turn about an axis. Every frame it
// publishes the displacement and the rotation it applied, which the riders on it (CharacterPlatformMove) add to
// their runners after the frame's updates.
//
// Movement: back and forth over all waypoints with a pause at each (moveType other than 1), or a loop from the
// start to the first waypoint with a jump back (moveType 1) that never shows in the published displacement.
// The waypoints are authored in the parent's local space; the start position goes in front of them at Start and
// then they are all taken to world space (a platform without a parent uses its local space as the world's). A
// platform with no waypoints does not move; it may still turn.
//
// Turning: rotaSpeed degrees per second about rotaAxis (0 turns nothing), about the world axis (rotaType 0) or
// in the platform's own space by the Euler angles rotaAxis x angle (any other rotaType). deltaRotation is the
// world-axis turn in both cases. A zero axis turns nothing.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

class PlatformMove : public eng::Component {
public:
    int moveType = 0;                        // 1: loop start -> first waypoint, jump back; else back and forth
    float moveSpeed = 2;                     // units per second, >= 0
    float stopTime = 1;                      // pause at each waypoint in back-and-forth mode (s)
    std::vector<eng::Vector3> targetPos;     // waypoints (parent's local space until Start, world after it)
    int rotaType = 0;                        // 0: about the world axis; else in the platform's own space
    float rotaSpeed = 30;                    // degrees per second; 0 turns nothing, negative turns the other way
    eng::Vector3 rotaAxis{0, 0, 0};          // the rotation axis, any length; zero turns nothing

    // What the current frame's step applied: displacement (world units) and turn (about the world axis).
    eng::Vector3 deltaPostion{0, 0, 0};
    eng::Quaternion deltaRotation = eng::kIdentityRotation;

    // Turns every waypoint into a world position through the parent's local-to-world transform, when there is
    // more than one (a lone start position stays as it is: such a platform does not move).
    void ToWorldPoint();
    // One frame of the back-and-forth move and of the loop; both do nothing while targetPos holds the start alone.
    void Move1();
    void Move2();
    // One frame of the turn.
    void Rota();

    // The displacement of the point radius x surfaceNormal when deltaRotation turns it about the origin
    // (Rodrigues' formula). A zero normal or an identity rotation gives zero.
    static eng::Vector3 CalculateSurfaceOffset(eng::Quaternion deltaRotation, float radius, eng::Vector3 surfaceNormal);

protected:
    void Start() override;
    void Update() override;

private:
    // Moves the platform towards `target` by at most moveSpeed x frame time; returns the new world position.
    eng::Vector3 StepTowards(eng::Vector3 target);
    // Publishes the step's displacement since the last one.
    void Publish(eng::Vector3 position);

    int _posIndex = 0;               // waypoint being approached (back and forth)
    int _offset = 0;                 // direction through the waypoints, +1 or -1
    float _curTime = 0;              // time paused at the last waypoint (s)
    eng::Vector3 _lastPos{0, 0, 0};  // world position at the end of the last step
};
