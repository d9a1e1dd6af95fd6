#include "engine/physics/character_controller.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace eng {
namespace {

constexpr int kSlideIterations = 6;
constexpr int kDepenetrationPasses = 4;
// Motion shorter than this is done with.
constexpr float kMinMotion = 1e-5f;
// A hit normal this close to horizontal is a wall whatever the slope limit.
constexpr float kMinFloorY = 1e-3f;
// The edge probes: how far beside a contact, and below a side contact, they look for the face that was met.
constexpr float kProbeBack = 0.05f;
constexpr float kProbeDown = 0.02f;
// The rim probe looks down from this far above a contact (rays starting closer than the library's rounding of
// edges miss the face).
constexpr float kProbeAbove = 0.1f;

const Vector3 kUp{0, 1, 0};

bool Contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

struct Contact {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    Vector3 direction{0, 0, 0};
    float length = 0.0f;
};

// One move of a capsule through the world: the passes of CharacterController::Move over a working position, the
// contacts they make in first-touch order and the triggers they cross.
class MovePasses {
public:
    // Starts a move at `start`, keeping the lists' storage of an earlier one.
    void Begin(CollisionWorld& world, const CollisionWorld::Capsule& capsule, float skin, float slopeLimit,
               Vector3 start) {
        m_world = &world;
        m_capsule = capsule;
        m_skin = skin;
        m_minWalkableY = std::cos(glm::radians(slopeLimit)) - 1e-5f;
        position = start;
        flags = kCollisionNone;
        contacts.clear();
        ground.reset();
        crossed.clear();
        steppedOntoSteep = false;
    }

    Vector3 position{0, 0, 0};  // capsule centre
    int flags = kCollisionNone;
    std::vector<Contact> contacts;
    std::optional<Contact> ground;
    std::vector<Collider*> crossed;
    bool steppedOntoSteep = false;

    bool Walkable(Vector3 normal) const { return normal.y > kMinFloorY && normal.y >= m_minWalkableY; }

    void Depenetrate() {
        std::vector<CollisionWorld::Penetration>& solids = m_solids;
        for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
            solids.clear();
            m_world->Overlaps(m_capsule, position, &solids, nullptr);
            if (solids.empty()) return;
            const Vector3 before = position;
            for (const auto& p : solids) {
                // What this pass has pushed already along a normal counts toward it: two boxes meeting in a seam
                // push the same way, and the capsule goes out once. Pushes the other way count nothing.
                const float pushed = std::max(glm::dot(position - before, p.normal), 0.0f);
                position += p.normal * std::max(p.depth + m_skin - pushed, 0.0f);
                Touch({p.collider, p.point, p.normal, p.normal, 0.0f});
            }
        }
    }

    // The rising part of the motion, then the step probe; returns how much of the step was taken.
    float Up(float rise, float step) {
        const float total = rise + step;
        if (total <= kMinMotion) return 0.0f;
        CollisionWorld::SweepHit hit;
        const float climbed = SweepStraight(kUp * total, &hit);
        if (climbed < total && climbed < rise) {
            flags |= kCollisionAbove;
            Touch({hit.collider, hit.point, hit.normal, kUp, climbed});
        }
        return std::max(climbed - rise, 0.0f);
    }

    void Side(Vector3 motion) {
        std::vector<Vector3>& planes = m_planes;
        planes.clear();
        Vector3 remaining = motion;
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMotion; ++i) {
            CollisionWorld::SweepHit hit;
            const Vector3 dir = Normalized(remaining);
            const float moved = SweepStraight(remaining, &hit);
            if (!hit.collider) return;
            Touch({hit.collider, hit.point, hit.normal, dir, moved});
            Vector3 plane = hit.normal;
            Vector3 left;
            if (Walkable(hit.normal) && !IsLedge(hit)) {
                left = ProjectOnPlane(remaining - dir * moved, plane);
            } else {
                flags |= kCollisionSides;
                // A wall turns the move along itself, never up or down it.
                plane = Normalized(Vector3{hit.normal.x, 0.0f, hit.normal.z});
                if (plane == Vector3{0, 0, 0}) return;
                const float kept = KeepOffWall(dir, moved, hit, plane);
                left = ProjectOnPlane(remaining - dir * kept, plane);
                left.y = std::min(left.y, 0.0f);
            }
            // In a crease of two surfaces the move can only follow their common line.
            for (const Vector3& earlier : planes) {
                if (glm::dot(left, earlier) >= -kMinMotion) continue;
                const Vector3 crease = Normalized(glm::cross(earlier, plane));
                left = crease * glm::dot(left, crease);
                break;
            }
            for (const Vector3& earlier : planes) {
                if (glm::dot(left, earlier) < -kMinMotion) left = Vector3{0, 0, 0};
            }
            planes.push_back(plane);
            remaining = left;
        }
    }

    // The falling part of the motion plus the step taken up: stops on walkable ground, slides down steeper faces.
    void Down(float fall, bool stepped) {
        Vector3 remaining{0, -fall, 0};
        for (int i = 0; i < kSlideIterations && glm::length(remaining) > kMinMotion; ++i) {
            CollisionWorld::SweepHit hit;
            const Vector3 dir = Normalized(remaining);
            const float moved = SweepStraight(remaining, &hit);
            if (!hit.collider) return;
            const Contact contact{hit.collider, hit.point, hit.normal, dir, moved};
            Touch(contact);
            if (Walkable(hit.normal) || StandsOnRim(hit)) {
                flags |= kCollisionBelow;
                ground = contact;
                return;
            }
            if (stepped) {
                steppedOntoSteep = true;
                return;
            }
            remaining = ProjectOnPlane(remaining - dir * moved, hit.normal);
            remaining.y = std::min(remaining.y, 0.0f);
        }
    }

    void CollectTriggersInside(std::vector<Collider*>& inside) const {
        m_world->Overlaps(m_capsule, position, nullptr, &inside);
    }

private:
    // Moves the working position along `motion` up to the first surface met, keeping the skin away from it;
    // returns the distance gone. The sweep looks a skin further than the motion, so a surface the move would end
    // closer to than the skin is met too. `hit` is cleared when nothing was met.
    float SweepStraight(Vector3 motion, CollisionWorld::SweepHit* hit) {
        const float length = glm::length(motion);
        const Vector3 dir = motion / length;
        *hit = {};
        m_met.clear();
        float moved = length;
        if (m_world->Sweep(m_capsule, position, position + dir * (length + m_skin), hit, &m_met)) {
            const float facing = std::max(-glm::dot(dir, hit->normal), 0.1f);
            moved = std::clamp(hit->distance - m_skin / facing, 0.0f, length);
        }
        position += dir * moved;
        // A trigger met only in the skin's look-ahead is not reached.
        for (const CollisionWorld::TriggerMet& t : m_met) {
            if (t.distance <= moved && !Contains(crossed, t.collider)) crossed.push_back(t.collider);
        }
        return moved;
    }

    // A contact below the capsule too steep to stand on by its normal, made by the rounded bottom on the rim of
    // a walkable top (the edge of a step being climbed, the brink of a ledge): the capsule stands on it while a
    // walkable face lies just beside the contact, on either side; on a steep face it slides.
    bool StandsOnRim(const CollisionWorld::SweepHit& hit) {
        Vector3 inward = position - hit.point;
        inward.y = 0.0f;
        inward = Normalized(inward);
        if (inward == Vector3{0, 0, 0}) return false;
        for (const Vector3& side : {inward, -inward}) {
            const Vector3 origin = hit.point + side * kProbeBack + kUp * kProbeAbove;
            RaycastHit face;
            if (m_world->RaycastOne(*hit.collider, origin, -kUp, 2.0f * kProbeAbove, &face) && Walkable(face.normal)) {
                return true;
            }
        }
        return false;
    }

    // The contact with a wall may lie on a rounded part of the capsule (the rim of a ledge under a lifted
    // capsule): backs the position off along the move until the skin separates the capsule's side from the
    // wall's vertical line through the contact, so the down pass cannot drop it into the wall. Returns how far
    // along `dir` the move now went.
    float KeepOffWall(Vector3 dir, float moved, const CollisionWorld::SweepHit& hit, Vector3 wall) {
        const float facing = -glm::dot(dir, wall);
        if (facing <= 0.0f) return moved;
        const float gap = glm::dot(position - hit.point, wall);
        const float wanted = m_capsule.radius + m_skin;
        if (gap >= wanted) return moved;
        const float back = std::min((wanted - gap) / std::max(facing, 0.1f), moved);
        position -= dir * back;
        return moved - back;
    }

    // A side contact whose normal looks walkable but which lies on the rim of a face too steep to walk (the top
    // edge of a step higher than the step offset): the face just below the contact tells.
    bool IsLedge(const CollisionWorld::SweepHit& hit) {
        Vector3 toward = hit.point - position;
        toward.y = 0.0f;
        toward = Normalized(toward);
        if (toward == Vector3{0, 0, 0}) return false;
        const Vector3 origin = hit.point - toward * kProbeBack - kUp * kProbeDown;
        RaycastHit face;
        if (!m_world->RaycastOne(*hit.collider, origin, toward, 2.0f * kProbeBack, &face)) return false;
        return !Walkable(face.normal);
    }

    void Touch(const Contact& contact) {
        for (const Contact& c : contacts) {
            if (c.collider == contact.collider) return;
        }
        contacts.push_back(contact);
    }

    CollisionWorld* m_world = nullptr;
    // Working lists, kept for their storage.
    std::vector<CollisionWorld::TriggerMet> m_met;  // the last sweep's
    std::vector<CollisionWorld::Penetration> m_solids;
    std::vector<Vector3> m_planes;
    CollisionWorld::Capsule m_capsule;
    float m_skin = 0.0f;
    float m_minWalkableY = 0.0f;
};

}  // namespace

// What a move works in, kept between moves so a walking frame allocates nothing. A report that moves again finds
// none and makes its own.
struct CharacterController::MoveScratch {
    MovePasses freed;  // the depenetrated start both tries begin from
    MovePasses tries[2];
    std::vector<Contact> reports;
    std::vector<Collider*> inside;
    std::vector<Ref<Collider>> entered;
    std::vector<Ref<Collider>> left;
    std::vector<Ref<Component>> targets;
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float stepOffset) {
    m_stepOffset = std::max(stepOffset, 0.0f);
}

void CharacterController::SetSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetSkinWidth(float skinWidth) {
    m_skinWidth = std::max(skinWidth, 0.0f);
}

ColliderShape CharacterController::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = (GetTransform() ? GetTransform()->Position() : Vector3{0, 0, 0}) + Center();
    shape.radius = m_radius;
    shape.halfSegment = std::max(m_height * 0.5f - m_radius, 0.0f);
    shape.axis = 1;
    return shape;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform* transform = GetTransform();
    if (!transform || !IsActiveAndEnabled()) return kCollisionNone;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        // One bad frame of game code would otherwise leave the body at NaN for good.
        Log::Error("CharacterController on '{}': refused the non-finite move ({}, {}, {})", GetSceneObject()->Path(),
                   motion.x, motion.y, motion.z);
        return m_flags;
    }
    const Vector3 start = transform->Position();
    const float dt = Time::DeltaTime();
    CollisionWorld* world = Subsystems::Find<CollisionWorld>();
    if (!world) {
        transform->SetPosition(start + motion);
        m_flags = kCollisionNone;
        m_velocity = dt > 0.0f ? motion / dt : Vector3{0, 0, 0};
        return m_flags;
    }
    world->Sync();

    const ColliderShape shape = WorldShape();
    CollisionWorld::Capsule capsule;
    capsule.radius = shape.radius;
    capsule.halfSegment = shape.halfSegment;
    capsule.self = this;
    capsule.layer = GetSceneObject()->Layer();

    const Vector3 side{motion.x, 0.0f, motion.z};
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const bool canStep =
        (m_flags & kCollisionBelow) && motion.y <= 0.0f && glm::length(side) > kMinMotion && m_stepOffset > 0.0f;

    // The passes go from the depenetrated start without stepping first. Only when that meets a wall does a
    // second try lift the capsule by the step offset; it is kept when it ends on walkable ground no higher than
    // the step offset above the capsule's bottom, and higher up or further along than the first (its rounded
    // bottom working over the rim of a step). So flat walking pays for one try.
    std::unique_ptr<MoveScratch> scratch = std::move(m_scratch);
    if (!scratch) scratch = std::make_unique<MoveScratch>();
    MovePasses& freed = scratch->freed;
    freed.Begin(*world, capsule, m_skinWidth, m_slopeLimit, shape.center);
    freed.Depenetrate();
    const auto run = [&](MovePasses& p, bool step) -> MovePasses& {
        p = freed;
        const float stepped = p.Up(rise, step ? m_stepOffset : 0.0f);
        p.Side(side);
        p.Down(fall + stepped, stepped > 0.0f);
        return p;
    };
    const MovePasses* chosen = &run(scratch->tries[0], false);
    if (canStep && (chosen->flags & kCollisionSides)) {
        const MovePasses& stepped = run(scratch->tries[1], true);
        const auto along = [&](const MovePasses& p) { return glm::dot(p.position - freed.position, side); };
        const float bottom = freed.position.y - capsule.halfSegment - capsule.radius;
        if (!stepped.steppedOntoSteep && stepped.ground && stepped.ground->point.y <= bottom + m_stepOffset + 1e-3f &&
            (stepped.position.y > chosen->position.y + 1e-3f || along(stepped) > along(*chosen) + 1e-4f)) {
            chosen = &stepped;
        }
    }
    const MovePasses& passes = *chosen;

    // The ground goes last.
    std::vector<Contact>& reports = scratch->reports;
    reports.clear();
    for (const Contact& c : passes.contacts) {
        if (!passes.ground || c.collider != passes.ground->collider) reports.push_back(c);
    }
    if (passes.ground) reports.push_back(*passes.ground);

    std::vector<Collider*>& inside = scratch->inside;
    inside.clear();
    passes.CollectTriggersInside(inside);
    std::vector<Ref<Collider>>& entered = scratch->entered;
    std::vector<Ref<Collider>>& left = scratch->left;
    entered.clear();
    left.clear();
    const auto wasInside = [this](const Collider* c) {
        return std::any_of(m_triggersInside.begin(), m_triggersInside.end(),
                           [c](const Ref<Collider>& r) { return r.Get() == c; });
    };
    for (Collider* c : passes.crossed) {
        if (!c->IsTrigger()) continue;
        if (!wasInside(c)) entered.emplace_back(c);
        if (!Contains(inside, c)) left.emplace_back(c);
    }
    for (Collider* c : inside) {
        if (!wasInside(c) && !Contains(passes.crossed, c)) entered.emplace_back(c);
    }
    for (const Ref<Collider>& r : m_triggersInside) {
        if (r && !Contains(inside, r.Get()) && !Contains(passes.crossed, r.Get())) left.push_back(r);
    }
    m_triggersInside.assign(inside.begin(), inside.end());

    // Position and flags first: the reports read them.
    transform->SetPosition(passes.position - shape.center + start);
    const CollisionFlags flags = static_cast<CollisionFlags>(passes.flags);
    m_flags = flags;
    m_velocity = dt > 0.0f ? (transform->Position() - start) / dt : Vector3{0, 0, 0};

    const Vector3 moveDirection = Normalized(motion);
    for (const Contact& c : reports) {
        if (!c.collider) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = c.collider.Get();
        hit.point = c.point;
        hit.normal = c.normal;
        hit.moveDirection = c.direction == Vector3{0, 0, 0} ? moveDirection : c.direction;
        hit.moveLength = c.length;
        Deliver("OnControllerColliderHit", scratch->targets,
                [&hit](Component& to) { to.OnControllerColliderHit(hit); });
    }
    for (const Ref<Collider>& r : entered) {
        if (Collider* c = r.Get()) {
            Deliver("OnTriggerEnter", scratch->targets, [c](Component& to) { to.OnTriggerEnter(*c); });
        }
    }
    for (const Ref<Collider>& r : left) {
        if (Collider* c = r.Get()) {
            Deliver("OnTriggerExit", scratch->targets, [c](Component& to) { to.OnTriggerExit(*c); });
        }
    }
    // Emptied, so no Ref outlives the move; the storage goes back for the next one.
    reports.clear();
    entered.clear();
    left.clear();
    scratch->targets.clear();
    m_scratch = std::move(scratch);
    return flags;
}

template <class F>
void CharacterController::Deliver(const char* hook, std::vector<Ref<Component>>& targets, F&& call) {
    SceneObject* object = GetSceneObject();
    if (!object) return;
    targets.clear();
    for (const auto& c : object->Components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        GuardedCall([&] { return fmt::format("{} of {} on '{}'", hook, c->TypeName(), object->Path()); },
                    [&] { call(*c); });
    }
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    m_triggersInside.clear();
}

}  // namespace eng
