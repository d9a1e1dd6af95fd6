#pragma once
// eng::CharacterController: a kinematic upright capsule moved by displacement, the body of a walking character.
//
// Shape: height (caps included, never below twice the radius), radius, centre offset from the object's
// position. The capsule stays upright and ignores its object's rotation and scale. It is a collider itself, so
// rays and overlaps find it and other controllers bump into it.
//
// Move(motion): first pushes the capsule out of solid colliders it overlaps (a platform that moved into it) to
// the skin's distance, then moves up, sideways and down, sliding along what it meets and stopping skinWidth
// short of surfaces (a surface it ends nearer than that is not pushed away again):
// - up: the rising part of the motion; a ceiling stops it (Above);
// - sideways: a face not steeper than slopeLimit is slid up; anything steeper, or the rim of a face too steep to
//   walk (the top edge of a high step), is a wall (Sides) and the move turns along it, never up it; in a crease
//   of two walls the move follows their common line or stops;
// - down: the falling part of the motion; landing on a walkable face, or with the rounded bottom on the rim of
//   one (a step's edge, a ledge's brink), gives Below; a steeper face is slid down and gives no flag.
// Steps: when the last move was grounded, the motion does not rise and the sideways part met a wall, the move is
// tried again with the capsule lifted by stepOffset (and lowered again by it in the down pass); that try is kept
// when it ends on ground no higher than stepOffset above the capsule's bottom, higher or further along than the
// first. So a step up to stepOffset (plus the skin) is walked up, a higher one blocks.
// Sweeps are continuous, so no speed passes through a collider. Triggers never block; disabled colliders and
// inactive objects do not exist for it; the layer matrix (eng::Physics) decides which layers it meets, solids
// and triggers alike. A disabled controller, or one on an inactive object, does not move.
//
// Reports: the move writes the position and the flags first, then calls OnControllerColliderHit on every enabled
// component of its object, once per touched collider, in the order first touched, the ground of a grounded move
// last; then OnTriggerEnter for every trigger the capsule entered during the move (swept through or ending
// inside), then OnTriggerExit for every trigger it has left, both to the same components (the trigger's own
// object hears nothing). A trigger destroyed meanwhile is forgotten without an exit; disabling the controller
// forgets the triggers it was in, so enabling it again enters them anew. A report may move or teleport the object,
// disable components, switch a state machine or even call Move again: the reports of this move still go out as they
// were collected, and the flags a report reads are the last move's.
//
// Depenetration contacts are reported like the others but set no flag. With no collision world running the
// capsule moves freely and reports nothing. Velocity needs the frame time: Move outside a frame reads zero. A
// motion with a non-finite part is refused (logged): nothing moves, and the flags stay the last move's.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

#include <memory>
#include <vector>

namespace eng {

enum CollisionFlags : int {
    kCollisionNone = 0,
    kCollisionSides = 1,
    kCollisionAbove = 2,
    kCollisionBelow = 4,
};

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    float Height() const { return m_height; }
    void SetHeight(float height);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // Highest step climbed without jumping.
    float StepOffset() const { return m_stepOffset; }
    void SetStepOffset(float stepOffset);
    // Steepest walkable slope, in degrees from the horizontal (clamped to [0, 90]).
    float SlopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees);
    // Gap kept between the capsule and what it touches.
    float SkinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float skinWidth);

    CollisionFlags Move(Vector3 motion);
    // Whether the last move ended on the ground (its flags hold Below).
    bool IsGrounded() const { return (m_flags & kCollisionBelow) != 0; }
    CollisionFlags GetCollisionFlags() const { return m_flags; }
    // The last move's actual displacement over the frame time (zero with a zero frame time).
    Vector3 Velocity() const { return m_velocity; }

    ColliderShape WorldShape() const override;

protected:
    void OnDisable() override;

private:
    struct MoveScratch;

    // Calls `call` on every enabled component of the object, each guarded; `targets` is working storage.
    template <class F>
    void Deliver(const char* hook, std::vector<Ref<Component>>& targets, F&& call);

    float m_height = 2.0f;
    float m_radius = 0.5f;
    float m_stepOffset = 0.3f;
    float m_slopeLimit = 45.0f;
    float m_skinWidth = 0.08f;
    CollisionFlags m_flags = kCollisionNone;
    Vector3 m_velocity{0, 0, 0};
    std::vector<Ref<Collider>> m_triggersInside;  // triggers the capsule ended the last move in
    std::unique_ptr<MoveScratch> m_scratch;       // absent while a move is under way
};

}  // namespace eng
