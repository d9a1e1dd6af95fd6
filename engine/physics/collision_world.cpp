/*
 * Keeps one Bullet collision object per member collider and answers ray, overlap and sweep queries
 * against them. Bodies and tracks are parallel arrays, and each collider stores its index in them
 * as its slot. Sync compares transform versions and has Refresh rebuild the stale bodies. Raycast
 * and OverlapSphere sync by themselves, while Sweep, RaycastOne and Overlaps read the bodies as
 * they stand, so their caller must sync first. Each query hands Bullet a callback that filters
 * colliders and gathers the results, finding the collider through the object's user pointer.
 */
#include "engine/physics/collision_world.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace eng {
namespace {

// Rays longer than this are cut to it: the collision library needs a finite end point.
constexpr float kLongestRay = 1.0e5f;
// Boxes keep the library's usual rounding of their edges, but never more than a quarter of their thinnest side.
constexpr float kBoxMargin = 0.04f;

btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}

Vector3 FromBt(const btVector3& v) {
    return Vector3{static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

btTransform Pose(Vector3 position, Quaternion rotation = kIdentityRotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// Leaves out centre and rotation on purpose of reuse: a body that only moved keeps its Bullet
// shape and gets a new pose.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // The floor of 1e-4 gives a box with a zero extent some thickness.
            const Vector3 half = glm::max(s.halfExtents, Vector3{1e-4f, 1e-4f, 1e-4f});
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Half the smallest half extent is a quarter of the full side: a half extent of 0.05
            // gives a margin of 0.025, while 0.5 gives 0.25 and is held to 0.04.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z}) * 2.0f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, 1e-4f);
            // With radius 0.5 and halfSegment 0.5, h is 1 and the whole capsule is 2 long.
            const float h = 2.0f * s.halfSegment;  // the library's capsule height leaves the caps out
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

// Add stores the collider as the object's user pointer, which is what this cast relies on.
Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// A collider without a scene object counts as being on layer 0.
int LayerOf(const Collider& c) {
    const SceneObject* o = c.GetSceneObject();
    return o ? o->Layer() : 0;
}

// The mask is made unsigned so that the shift brings in zeros for negative masks such as ~0. With
// the mask ~(1 << 2), a collider on layer 2 yields 0 and one on layer 3 yields 1.
bool InMask(const Collider& c, int layerMask) {
    return (static_cast<unsigned>(layerMask) >> LayerOf(c)) & 1u;
}

// Whether the layer matrix lets this collider meet a capsule on `layer`.
bool Meets(const Collider& c, int layer) {
    return !Physics::GetIgnoreLayerCollision(layer, LayerOf(c));
}

// Bullet can report several contact points for one pair, so a collider may arrive here more than
// once.
void AddOnce(std::vector<Collider*>& list, Collider* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

}  // namespace

struct CollisionWorld::Impl {
    // Bullet keeps the address of `object` while it is in the world, so bodies are held by pointer
    // and stay put when the vector grows or reorders.
    struct Body {
        Collider* collider = nullptr;
        btCollisionObject object;
        std::unique_ptr<btConvexShape> shape;
        ColliderShape built;  // what `shape` and the pose were made from
    };
    // What Sync reads of each body, kept apart from the bodies (which are large) so the scan stays in few cache
    // lines: the transform's local version and its parent's world version as of the last rebuild. A new parent
    // stamps the child's local version, so an unchanged local version means the same parent.
    struct Track {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Transform::Version local = 0;
        Transform::Version above = 0;
        bool dirty = true;  // the collider's own dimensions changed
    };

    // The world holds pointers to the three members above it, so they must be declared first:
    // members are built in this order and destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<Track> tracks;  // by the same index

    Impl() { world.setForceUpdateAllAabbs(false); }

    // Rebuilds body `i` from its collider: the pose always, the shape when its dimensions changed.
    void Refresh(std::size_t i) {
        Body& body = *bodies[i];
        Track& track = tracks[i];
        const Collider& c = *body.collider;
        track.transform = c.GetTransform();
        track.parent = track.transform ? track.transform->Parent() : nullptr;
        track.local = track.transform ? track.transform->LocalVersion() : 0;
        track.above = track.parent ? track.parent->WorldVersion() : 0;
        track.dirty = false;
        const ColliderShape shape = c.WorldShape();
        // The first call for a body always builds a shape, since there is none yet. Later calls
        // replace it only when a dimension differs, and the object is pointed at the new shape
        // before any query can run.
        if (!body.shape || !SameDimensions(shape, body.built)) {
            body.shape = MakeShape(shape);
            body.object.setCollisionShape(body.shape.get());
        }
        body.built = shape;
        body.object.setWorldTransform(Pose(shape.center, shape.rotation));
        // A body has no broadphase handle until it is added to the world, so the call from Add
        // skips this. For a member, the broadphase box must follow the new pose or queries would
        // look for it in its old place.
        if (body.object.getBroadphaseHandle()) world.updateSingleAabb(&body.object);
    }
};

CollisionWorld::CollisionWorld() : m_impl(std::make_unique<Impl>()) {}

// The objects must leave the Bullet world before the bodies holding them are freed. Clearing each
// collider's world and slot lets a collider that outlives this world join another one.
CollisionWorld::~CollisionWorld() {
    for (auto& body : m_impl->bodies) {
        m_impl->world.removeCollisionObject(&body->object);
        body->collider->m_world = nullptr;
        body->collider->m_slot = -1;
    }
    m_impl->bodies.clear();
}

void CollisionWorld::Add(Collider& collider) {
    if (collider.m_world == this) return;
    // A collider belongs to one world at a time, so it leaves its old one first.
    if (collider.m_world) collider.m_world->Remove(collider);
    auto body = std::make_unique<Impl::Body>();
    body->collider = &collider;
    body->object.setUserPointer(&collider);
    body->object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    const std::size_t slot = m_impl->bodies.size();
    m_impl->bodies.push_back(std::move(body));
    m_impl->tracks.emplace_back();
    // The shape and pose must be set before addCollisionObject, which computes the broadphase box
    // from them.
    m_impl->Refresh(slot);
    m_impl->world.addCollisionObject(&m_impl->bodies[slot]->object);
    collider.m_world = this;
    collider.m_slot = static_cast<int>(slot);
}

void CollisionWorld::Remove(Collider& collider) {
    if (collider.m_world != this) return;
    auto& bodies = m_impl->bodies;
    auto& tracks = m_impl->tracks;
    const auto slot = static_cast<std::size_t>(collider.m_slot);
    m_impl->world.removeCollisionObject(&bodies[slot]->object);
    // The last body fills the gap so the arrays stay dense. Removing slot 1 of 4 moves body 3 into
    // slot 1 and tells its collider so; removing the last slot needs no move. Order among the
    // bodies is not kept.
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        tracks[slot] = tracks.back();
        bodies[slot]->collider->m_slot = static_cast<int>(slot);
    }
    bodies.pop_back();
    tracks.pop_back();
    collider.m_world = nullptr;
    collider.m_slot = -1;
}

// Only marks the body, so several changes before the next Sync cost one rebuild.
void CollisionWorld::ShapeChanged(const Collider& collider) {
    if (collider.m_world == this) m_impl->tracks[static_cast<std::size_t>(collider.m_slot)].dirty = true;
}

int CollisionWorld::Count() const {
    return static_cast<int>(m_impl->bodies.size());
}

// A body is stale when its collider was resized, its own local version changed or its parent's
// world version changed. One without a transform has no version to compare and is rebuilt on each
// call. The parent's version is looked at only when the cheaper tests have not settled the matter.
void CollisionWorld::Sync() {
    // Siblings usually sit next to each other, so their parent's world version is read once for a run of them.
    const Transform* lastParent = nullptr;
    Transform::Version lastAbove = 0;
    auto& tracks = m_impl->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Impl::Track& t = tracks[i];
        bool stale = t.dirty || !t.transform || t.transform->LocalVersion() != t.local;
        if (!stale && t.parent) {
            if (t.parent != lastParent) {
                lastParent = t.parent;
                lastAbove = t.parent->WorldVersion();
            }
            stale = lastAbove != t.above;
        }
        if (stale) m_impl->Refresh(i);
    }
}

bool CollisionWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                             QueryTriggers triggers) {
    const Vector3 dir = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (dir == Vector3{0, 0, 0} || !(maxDistance >= 0.0f)) return false;
    Sync();
    // The default infinite distance becomes 1e5 here. Hit fractions are relative to this shortened
    // length, so the distance below must be scaled by it too.
    const float length = std::min(maxDistance, kLongestRay);
    const Vector3 end = origin + dir * length;

    struct Callback : btCollisionWorld::RayResultCallback {
        Impl* impl = nullptr;
        Vector3 origin{0, 0, 0};
        int mask = 0;
        QueryTriggers triggers = QueryTriggers::Ignore;
        Collider* found = nullptr;
        Vector3 normal{0, 0, 0};

        // Colliders turned down here never reach the exact ray test.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return c && InMask(*c, mask) && (triggers == QueryTriggers::Collide || !c->IsTrigger());
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            Collider* c = ColliderOf(r.m_collisionObject);
            // A ray from inside a solid passes out of it unreported.
            if (impl->bodies[static_cast<std::size_t>(c->m_slot)]->built.ContainsPoint(origin)) {
                // Leaving the closest fraction unchanged keeps the rest of the ray open to
                // colliders farther on.
                return m_closestHitFraction;
            }
            // Bullet passes on only hits nearer than this fraction, so the last one accepted is
            // the nearest.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            found = c;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            normal = Normalized(FromBt(n));
            return r.m_hitFraction;
        }
    } callback;
    callback.impl = m_impl.get();
    callback.origin = origin;
    callback.mask = layerMask;
    callback.triggers = triggers;
    m_impl->world.rayTest(ToBt(origin), ToBt(end), callback);
    if (!callback.found) return false;
    if (hit) {
        hit->collider = callback.found;
        // A fraction of 0.25 on a ray of length 8 is a distance of 2.
        hit->distance = callback.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = callback.normal;
    }
    return true;
}

namespace {

// Collects what a query object touches, telling solids from triggers and finding the way out for the query.
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    const Collider* self = nullptr;
    std::function<bool(const Collider&)> accept;
    std::vector<CollisionWorld::Penetration>* solids = nullptr;
    std::vector<Collider*>* touched = nullptr;  // everything accepted that touches (solids' and triggers' sink)
    std::vector<Collider*>* triggers = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && c != self && accept(*c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet may hand over the pair in either order, so the query's side must be found before
        // the normal and the contact point can be read.
        const bool queryIsA = a->getCollisionObject() == query;
        const btCollisionObject* other = queryIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = ColliderOf(other);
        const float distance = static_cast<float>(cp.getDistance());
        // A positive distance is a gap, not a contact. Zero is touching and still counts for
        // `touched` and `triggers`.
        if (distance > 0.0f) return 0;
        if (touched) AddOnce(*touched, c);
        if (c->IsTrigger()) {
            if (triggers) AddOnce(*triggers, c);
            return 0;
        }
        // A solid that only touches, at distance zero, has no depth to resolve and is left out of
        // the penetrations.
        if (!solids || distance >= 0.0f) return 0;
        // The normal on B points from B toward A.
        const Vector3 out = FromBt(queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
        // The point reported lies on the other collider's surface, not on the query's.
        const Vector3 point = FromBt(queryIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        for (auto& p : *solids) {
            if (p.collider == c) {
                // One entry is kept per collider, that of its deepest contact: depths of 0.02 and
                // then 0.05 leave 0.05 with its own point and normal.
                if (-distance > p.depth) p = {c, point, Normalized(out), -distance};
                return 0;
            }
        }
        solids->push_back({c, point, Normalized(out), -distance});
        return 0;
    }
};

}  // namespace

std::vector<Collider*> CollisionWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                     QueryTriggers triggers) {
    std::vector<Collider*> found;
    // Refuses a negative or NaN radius; a zero radius goes on as a tiny sphere.
    if (!(radius >= 0.0f)) return found;
    Sync();
    btSphereShape shape(std::max(radius, 1e-4f));
    // The query object is never added to the world, so it cannot find itself or be found by other
    // queries.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(Pose(center));
    ContactCollector collector;
    collector.query = &query;
    collector.accept = [layerMask, triggers](const Collider& c) {
        return InMask(c, layerMask) && (triggers == QueryTriggers::Collide || !c.IsTrigger());
    };
    collector.touched = &found;
    m_impl->world.contactTest(&query, collector);
    return found;
}

bool CollisionWorld::Sweep(const Capsule& capsule, Vector3 from, Vector3 to, SweepHit* hit,
                           std::vector<TriggerMet>* triggers) {
    const Vector3 motion = to - from;
    const float length = glm::length(motion);
    // Without motion there is no direction to divide out below. The trigger list is left as it
    // was.
    if (length <= 0.0f) return false;
    btCapsuleShape shape(std::max(capsule.radius, 1e-4f), 2.0f * capsule.halfSegment);

    struct Callback : btCollisionWorld::ConvexResultCallback {
        const Capsule* capsule = nullptr;
        Vector3 direction{0, 0, 0};
        std::vector<TriggerMet>* crossed = nullptr;  // triggers with the fraction they were met at, for now
        Collider* found = nullptr;
        Vector3 point{0, 0, 0};
        Vector3 normal{0, 0, 0};

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return c && c != capsule->self && Meets(*c, capsule->layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            Collider* c = ColliderOf(r.m_hitCollisionObject);
            if (c->IsTrigger()) {
                if (crossed) crossed->push_back({c, static_cast<float>(r.m_hitFraction)});
                // A trigger does not shorten the sweep, so solids and triggers behind it are still
                // met.
                return m_closestHitFraction;
            }
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // On a floor with normal (0, 1, 0), level motion gives a dot product of 0 and passes,
            // while motion straight down gives -1 and stops.
            const Vector3 unit = Normalized(FromBt(n));
            // A surface the capsule leaves or slides along does not stop it.
            if (glm::dot(unit, direction) > -1e-4f) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            found = c;
            normal = unit;
            point = FromBt(r.m_hitPointLocal);
            return r.m_hitFraction;
        }
    } callback;
    callback.capsule = &capsule;
    callback.direction = motion / length;
    callback.crossed = triggers;
    // The caller may pass a list that already holds entries from earlier sweeps. Those are full
    // distances, so filtering and scaling start after them.
    const std::size_t first = triggers ? triggers->size() : 0;
    m_impl->world.convexSweepTest(&shape, Pose(from), Pose(to), callback);
    if (triggers) {
        // The library meets each object once per sweep; what lies beyond the solid that stops it is dropped.
        const float closest = static_cast<float>(callback.m_closestHitFraction);
        // Bodies are not met in order of distance, so a trigger can be recorded before a nearer
        // solid is found. With a sweep of length 2 stopped at fraction 0.5, a trigger at 0.75 is
        // dropped and one at 0.25 ends with distance 0.5.
        const auto beyond = std::remove_if(triggers->begin() + static_cast<std::ptrdiff_t>(first), triggers->end(),
                                           [closest](const TriggerMet& t) { return t.distance > closest; });
        triggers->erase(beyond, triggers->end());
        for (auto t = triggers->begin() + static_cast<std::ptrdiff_t>(first); t != triggers->end(); ++t) {
            t->distance *= length;
        }
    }
    if (!callback.found) return false;
    // The stored fraction is turned into a length along the sweep; `hit` is left untouched when
    // nothing stops the capsule.
    if (hit) *hit = {callback.found, callback.point, callback.normal, callback.m_closestHitFraction * length};
    return true;
}

// Tests the ray against this body alone, past the broadphase, so layers, masks and the trigger
// flag play no part. A collider that is not in this world gives false.
bool CollisionWorld::RaycastOne(const Collider& collider, Vector3 origin, Vector3 direction, float length,
                                RaycastHit* hit) {
    if (collider.m_world != this) return false;
    Impl::Body& body = *m_impl->bodies[static_cast<std::size_t>(collider.m_slot)];
    const Vector3 dir = Normalized(direction);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &body.object, body.shape.get(),
                                    body.object.getWorldTransform(), callback);
    if (!callback.hasHit()) return false;
    if (hit) {
        hit->collider = const_cast<Collider*>(&collider);
        hit->distance = static_cast<float>(callback.m_closestHitFraction) * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = Normalized(FromBt(callback.m_hitNormalWorld));
    }
    return true;
}

// Appends to the lists without clearing them. A collider already in either list is not added
// twice, and a solid already listed is updated only by a deeper contact.
void CollisionWorld::Overlaps(const Capsule& capsule, Vector3 center, std::vector<Penetration>* solids,
                              std::vector<Collider*>* triggers) {
    btCapsuleShape shape(std::max(capsule.radius, 1e-4f), 2.0f * capsule.halfSegment);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(Pose(center));
    ContactCollector collector;
    collector.query = &query;
    collector.self = capsule.self;
    const int layer = capsule.layer;
    // Only what is asked for reaches the narrow phase.
    const bool wantSolids = solids != nullptr;
    const bool wantTriggers = triggers != nullptr;
    // A trigger is weighed against `wantTriggers` and a solid against `wantSolids`, so passing
    // null for one list drops that whole kind before the layer matrix is asked.
    collector.accept = [layer, wantSolids, wantTriggers](const Collider& c) {
        return (c.IsTrigger() ? wantTriggers : wantSolids) && Meets(c, layer);
    };
    collector.solids = solids;
    collector.triggers = triggers;
    m_impl->world.contactTest(&query, collector);
}

}  // namespace eng
