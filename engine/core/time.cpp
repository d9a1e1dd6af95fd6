/*
 * Keeps one set of clock values, which BeginFrame advances and the getters read. A frame's delta,
 * fixed or measured, goes unscaled into the simulated real time and scaled into the game time. The
 * wall clock is the system's until a base epoch is set, by Reset with a fixed step or by
 * SetClockForTests; from then on it is that base plus the simulated time since. The frame number
 * sits apart in an atomic.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::int64_t SystemEpochMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct TimeState {
    std::optional<float> fixedStep;
    // Set when the wall clock follows the simulation: a fixed step, or pinned by a test.
    std::optional<std::int64_t> simulatedEpochBaseMs;
    // Stays 0 when Reset sets the base, so all simulated time counts from there.
    double simulatedRealtimeAtPin = 0.0;
    // Reset assigns a new TimeState, which runs this initializer again and so restarts the
    // measured real time.
    SteadyClock::time_point start = SteadyClock::now();
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double timeSinceStart = 0.0;
    double simulatedRealtime = 0.0;  // sum of unscaled deltas
    float timeScale = 1.0f;
};

TimeState s_time;
// Read by helper threads that stamp their messages with the frame.
std::atomic<std::int64_t> s_frameCount{0};

}  // namespace

float Time::DeltaTime() {
    return s_time.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return s_time.unscaledDeltaTime;
}

double Time::TimeSinceStart() {
    return s_time.timeSinceStart;
}

double Time::RealtimeSinceStartup() {
    if (s_time.fixedStep) return s_time.simulatedRealtime;
    return std::chrono::duration<double>(SteadyClock::now() - s_time.start).count();
}

std::int64_t Time::FrameCount() {
    return s_frameCount.load(std::memory_order_relaxed);
}

float Time::TimeScale() {
    return s_time.timeScale;
}

void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0; NaN or infinity falls back to 1, since either would spoil the
    // running sum of game time for good.
    s_time.timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

std::int64_t Time::EpochMilliseconds() {
    if (!s_time.simulatedEpochBaseMs) return SystemEpochMilliseconds();
    // With a base of 1000 ms pinned at 2.0 s of simulated time, a reading at 2.5 s gives 1000 +
    // 500 = 1500.
    const double elapsed = s_time.simulatedRealtime - s_time.simulatedRealtimeAtPin;
    return *s_time.simulatedEpochBaseMs + std::llround(elapsed * 1000.0);
}

bool Time::IsFixedStep() {
    return s_time.fixedStep.has_value();
}

void Time::Reset(const TimeSettings& settings) {
    assert((!settings.fixedStep || *settings.fixedStep > 0.0f) && "Time: a fixed step must be positive");
    s_time = TimeState{};
    s_time.fixedStep = settings.fixedStep;
    if (settings.fixedStep) s_time.simulatedEpochBaseMs = settings.startEpochMs.value_or(SystemEpochMilliseconds());
    s_frameCount.store(0, std::memory_order_relaxed);
}

void Time::BeginFrame(float realDeltaSeconds) {
    float delta = s_time.fixedStep ? *s_time.fixedStep : realDeltaSeconds;
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(delta > 0.0f) || !std::isfinite(delta)) delta = 0.0f;
    s_time.unscaledDeltaTime = delta;
    // With a delta of 0.02 and a scale of 0.5, game time gains 0.01 and simulated real time 0.02.
    s_time.deltaTime = delta * s_time.timeScale;
    s_time.timeSinceStart += s_time.deltaTime;
    s_time.simulatedRealtime += delta;
}

void Time::EndFrame() {
    s_frameCount.fetch_add(1, std::memory_order_relaxed);
}

void Time::SetClockForTests(std::int64_t epochMs) {
    s_time.simulatedEpochBaseMs = epochMs;
    // Time simulated before the pin is subtracted later, so the clock reads exactly epochMs now.
    s_time.simulatedRealtimeAtPin = s_time.simulatedRealtime;
}

}  // namespace eng
