#pragma once
// BenchScene: what a benchmark of engine parts needs around them: the engine's process state reset first, the
// log kept quiet, and a runtime (fixed 1/60 s step) with one active scene, "Bench", for the objects it builds.
// One at a time, as runtimes are.
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace bench {

class BenchScene {
public:
    BenchScene();

    eng::Runtime& Runtime() { return m_runtime; }

private:
    // First: the engine's state is fresh before the runtime is made.
    struct FreshEngine {
        FreshEngine();
    } m_fresh;
    eng::LogCapture m_quiet;
    eng::Runtime m_runtime;
};

}  // namespace bench
