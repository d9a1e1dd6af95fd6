/*
 * Resets the engine's state through a member, then, once m_runtime exists, creates its scene.
 */
#include "bench/bench_scene.h"

#include "engine/runtime/engine_state.h"
#include "engine/scene/scene_manager.h"

namespace bench {

BenchScene::FreshEngine::FreshEngine() {
    eng::ResetEngineState();
}

BenchScene::BenchScene() {
    m_runtime.Scenes().CreateScene("Bench");
}

}  // namespace bench
