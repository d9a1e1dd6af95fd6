#pragma once
// SdkServicesTest: the fixture of the SDK's timer, storage and request tests. It owns a runtime with a fixed
// 1/60 s step (the fake clock: every frame advances game time by exactly one step) and one active scene, resets
// the engine's statics and the timer service's around each test, and keeps the log quiet while capturing it.
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/qo_timer.h"
#include "tests/engine/engine_test.h"

#include <cstdint>
#include <string>

namespace sdk_test {

// Runs before the engine's reset and after it, like the engine's own fixture base.
class TimerState {
protected:
    TimerState() { QoTimer::Reset(); }
    ~TimerState() { QoTimer::Reset(); }
};

class SdkServicesTest : public eng::test::EngineTest, private TimerState {
protected:
    SdkServicesTest() { m_runtime.Scenes().CreateScene("Test"); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime.Tick();
    }
    // The frame the next Tick runs.
    static std::int64_t Frame() { return eng::Time::FrameCount(); }

    eng::LogCapture m_log;
    eng::Runtime m_runtime;
};

}  // namespace sdk_test
