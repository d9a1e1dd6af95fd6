// One whole frame of the demonstration course (tests/fixtures/scenes/DemoCourse.scene.json) once its run has
// started, on a 1280 x 720 screen: drawn with OpenGL offscreen (on this machine Mesa's software rasteriser,
// the figure the course's frame rate is judged by), and beside it the same frame on the null renderer, which
// is what the game costs without any drawing. "fps" is frames per second; the GL frame's label says what its last
// frame drew. Timed by the wall clock: the rasteriser draws on threads of its own.
#include "bench/headless_game.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

namespace bench {
namespace {

const std::string kCourse = PARKOUR_SOURCE_DIR "/tests/fixtures/scenes/DemoCourse.scene.json";

// Runs frames of the course's started run on `renderer` (null: the null renderer) for as long as the
// benchmark wants them; a drawn run needs the course's camera.
void RunCourseFrames(benchmark::State& state, eng::Renderer* renderer) {
    eng::Log::SetLevel(eng::LogLevel::Warn);
    eng::Application::SetScreenSize(1280, 720);
    DummyAudio audio;
    test_support::TempDir save("parkour_bench_save");
    HeadlessGame game(save.Path(), renderer, kCourse);
    if (!game.RunToStartedRun()) {
        state.SkipWithError("the course's run did not start");
        return;
    }
    if (renderer && !eng::Camera::Main()) {
        state.SkipWithError("the course has no camera to draw");
        return;
    }
    for (auto _ : state) game.Tick();
    state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void DemoCourseFrameGl(benchmark::State& state) {
    std::string error;
    eng::SdlPlatform platform;
    if (!platform.OpenOffscreen(&error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    auto gl = eng::GlRenderer::Create({.offscreen = true});
    if (!gl) {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    RunCourseFrames(state, gl.Value().get());
    // A label, not counters: scripts/bench's CSV report needs the same counters in every benchmark of a program
    // (and no commas in a label).
    const eng::RenderStats& stats = gl.Value()->FrameStats();
    state.SetLabel(fmt::format("meshes {} / draw calls {} / particles {}", stats.meshes, stats.drawCalls,
                               stats.particles));
}
BENCHMARK(DemoCourseFrameGl)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void DemoCourseFrameNull(benchmark::State& state) {
    RunCourseFrames(state, nullptr);
}
BENCHMARK(DemoCourseFrameNull)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
