// World-position reads at the bottom of a 10-deep hierarchy: Transform::Position() from the cached world pose,
// the same read right after the root moved (the move makes every cache below it stale, so the read recomputes
// the chain), and, for scale, the plain walk up the parents that composes each local pose by hand.
#include "bench/bench_scene.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {
namespace {

constexpr int kDepth = 10;

// A runtime with one scene holding a chain of kDepth objects, each offset, turned and scaled from its parent.
class Chain {
public:
    Chain() {
        eng::SceneObject* parent = nullptr;
        for (int i = 0; i < kDepth; ++i) {
            eng::SceneObject* object = eng::SceneObject::Create("Level" + std::to_string(i), parent);
            eng::Transform* t = object->GetTransform();
            t->SetLocalPosition({1.0f, 0.5f * static_cast<float>(i), -0.25f});
            t->SetLocalEulerAngles({0.0f, 15.0f, 5.0f});
            t->SetLocalScale({1.01f, 0.99f, 1.0f});
            if (i == 0) m_root = t;
            m_leaf = t;
            parent = object;
        }
    }

    eng::Transform* Root() const { return m_root.Get(); }
    eng::Transform* Leaf() const { return m_leaf.Get(); }

private:
    BenchScene m_scene;
    eng::Ref<eng::Transform> m_root;
    eng::Ref<eng::Transform> m_leaf;
};

// The local point carried up one parent at a time: scale, turn, offset.
eng::Vector3 WalkedWorldPosition(const eng::Transform& leaf) {
    eng::Vector3 point = leaf.LocalPosition();
    for (const eng::Transform* t = leaf.Parent(); t; t = t->Parent()) {
        point = eng::Rotate(t->LocalRotation(), point * t->LocalScale()) + t->LocalPosition();
    }
    return point;
}

void WorldPositionRead(benchmark::State& state) {
    Chain chain;
    eng::Transform* leaf = chain.Leaf();
    for (auto _ : state) benchmark::DoNotOptimize(leaf->Position());
}
BENCHMARK(WorldPositionRead);

void WorldPositionReadAfterTheRootMoved(benchmark::State& state) {
    Chain chain;
    eng::Transform* root = chain.Root();
    eng::Transform* leaf = chain.Leaf();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root->SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf->Position());
    }
}
BENCHMARK(WorldPositionReadAfterTheRootMoved);

void WorldPositionExplicitWalk(benchmark::State& state) {
    Chain chain;
    // Both ways must find the same point, or the comparison means nothing.
    if (glm::distance(WalkedWorldPosition(*chain.Leaf()), chain.Leaf()->Position()) > 1e-3f) {
        state.SkipWithError("the walk and Position() disagree");
        return;
    }
    const eng::Transform& leaf = *chain.Leaf();
    for (auto _ : state) benchmark::DoNotOptimize(WalkedWorldPosition(leaf));
}
BENCHMARK(WorldPositionExplicitWalk);

}  // namespace
}  // namespace bench
