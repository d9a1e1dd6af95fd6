// The character controller's cost in a long course of 600 boxes (bench/box_course.h): one Move of a walking
// frame, beside one bare capsule sweep of the collision library in the same boxes, and what a move is made of:
// the engine's own sweep, the ground test's sphere overlap and the transform sync every query starts with.
#include "bench/bench_scene.h"
#include "bench/box_course.h"
#include "bench/share_label.h"
#include "engine/core/subsystems.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRunnerLayer = 8;
// A walking frame's displacement: 5 units a second forward and the grounded runner's -10 downward.
const eng::Vector3 kWalk = eng::Vector3{0, -10, 5} * kFrame;

// A runtime with one scene holding the course and a controller standing, grounded, at its start.
class CourseWorld {
public:
    CourseWorld() {
        m_course = std::make_unique<BoxCourse>();
        eng::SceneObject* body = eng::SceneObject::Create("Runner");
        body->SetLayer(kRunnerLayer);
        body->GetTransform()->SetPosition(m_course->Start());
        m_controller = body->AddComponent<eng::CharacterController>();
        m_controller->Move({0, -0.1f, 0});
    }

    const BoxCourse& Course() const { return *m_course; }
    eng::CharacterController& Controller() const { return *m_controller.Get(); }

private:
    BenchScene m_scene;
    std::unique_ptr<BoxCourse> m_course;
    eng::Ref<eng::CharacterController> m_controller;
};

// Walks the course frame by frame, back to the start once past its end.
void ControllerMove(benchmark::State& state) {
    CourseWorld world;
    eng::CharacterController& cc = world.Controller();
    eng::Transform* body = cc.GetTransform();
    int grounded = 0;
    for (auto _ : state) {
        if (body->Position().z > world.Course().End() - 1.0f) body->SetPosition(world.Course().Start());
        grounded += (cc.Move(kWalk) & eng::kCollisionBelow) != 0;
    }
    bench::LabelShare(state, "grounded", grounded);
}
BENCHMARK(ControllerMove);

// The collision library alone: the same 600 boxes in a world of its own, one capsule sweep of a walking frame
// from a standing pose that meets the platform below.
void BareCapsuleSweep(benchmark::State& state) {
    CourseWorld world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld bt(&dispatcher, &broadphase, &configuration);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const auto& box : world.Course().Boxes()) {
        const eng::ColliderShape s = box->WorldShape();
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.halfExtents.x, s.halfExtents.y, s.halfExtents.z)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(s.center.x, s.center.y, s.center.z)));
        bt.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    btCapsuleShape capsule(0.5f, 1.0f);
    int hits = 0;
    float z = 1.0f;
    for (auto _ : state) {
        z = z > world.Course().End() - 1.0f ? 1.0f : z + kWalk.z;
        const btVector3 from(0, world.Course().TopAt(z) + 1.08f, z);
        const btVector3 to = from + btVector3(kWalk.x, kWalk.y, kWalk.z);
        btCollisionWorld::ClosestConvexResultCallback callback(from, to);
        bt.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), callback);
        hits += callback.hasHit();
    }
    for (auto& object : objects) bt.removeCollisionObject(object.get());
    bench::LabelShare(state, "hits", hits);
}
BENCHMARK(BareCapsuleSweep);

// The engine's sweep (the controller's building block): the same sweep through the collision world's filters.
void EngineCapsuleSweep(benchmark::State& state) {
    CourseWorld world;
    auto& collision = eng::Subsystems::Get<eng::CollisionWorld>();
    collision.Sync();
    eng::CollisionWorld::Capsule capsule;
    capsule.self = &world.Controller();
    int hits = 0;
    float z = 1.0f;
    for (auto _ : state) {
        z = z > world.Course().End() - 1.0f ? 1.0f : z + kWalk.z;
        const eng::Vector3 from{0, world.Course().TopAt(z) + 1.08f, z};
        eng::CollisionWorld::SweepHit hit;
        hits += collision.Sweep(capsule, from, from + kWalk, &hit, nullptr);
    }
    bench::LabelShare(state, "hits", hits);
}
BENCHMARK(EngineCapsuleSweep);

// The runner's ground test: a sphere overlap at the feet, every layer but the runner's (it syncs the world
// first, as every query does).
void GroundOverlap(benchmark::State& state) {
    CourseWorld world;
    const eng::Vector3 feet = world.Controller().GetTransform()->Position() - eng::Vector3{0, 1, 0};
    int found = 0;
    for (auto _ : state) {
        found += static_cast<int>(eng::Physics::OverlapSphere(feet, 0.45f, ~(1 << kRunnerLayer)).size());
    }
    bench::LabelShare(state, "found", found);
}
BENCHMARK(GroundOverlap);

// What every query and move starts with: the 600 colliders' transform versions checked, nothing moved.
void WorldSync(benchmark::State& state) {
    CourseWorld world;
    auto& collision = eng::Subsystems::Get<eng::CollisionWorld>();
    for (auto _ : state) collision.Sync();
}
BENCHMARK(WorldSync);

}  // namespace
}  // namespace bench
