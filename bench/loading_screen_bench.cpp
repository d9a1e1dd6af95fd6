// Start-up to the loading form, and one frame of the loading screen, headless on the null renderer.
#include "bench/headless_game.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

namespace bench {
namespace {

// From an empty save folder (a first launch) through the boot scene and the start-up procedures until the
// loading form is open. Emptying the folder and tearing the game down are not timed.
void StartUpToLoadingForm(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Warn);
    DummyAudio audio;
    test_support::TempDir save("parkour_bench_save");
    std::optional<HeadlessGame> game;
    int frames = 0;
    for (auto _ : state) {
        game.emplace(save.Path());
        if (!game->RunToLoadingForm()) {
            state.SkipWithError("the loading form did not open");
            break;
        }
        frames = game->FramesRun();
        state.PauseTiming();
        game.reset();
        for (const auto& entry : std::filesystem::directory_iterator(save.Path())) std::filesystem::remove_all(entry);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(StartUpToLoadingForm)->Unit(benchmark::kMillisecond);

// One whole frame (every phase, the null renderer's pass included) while the loading form is showing.
void LoadingScreenFrame(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Warn);
    DummyAudio audio;
    test_support::TempDir save("parkour_bench_save");
    HeadlessGame game(save.Path());
    if (!game.RunToLoadingForm()) {
        state.SkipWithError("the loading form did not open");
        return;
    }
    for (auto _ : state) game.Tick();
}
BENCHMARK(LoadingScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
