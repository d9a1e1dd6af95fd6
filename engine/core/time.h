#pragma once
// Frame time as the game reads it: this frame's delta, the time since start, the frame number and the wall clock.
// With a fixed step (headless runs, tests) every value follows the simulation, so runs repeat exactly and the wall
// clock is the start epoch plus the simulated time; otherwise the frame loop feeds measured deltas and the wall
// clock is the system's.
//
// Game code uses the read side only. The frame loop drives it: Reset once, then BeginFrame and EndFrame around
// each frame. Everything belongs to the main thread, except FrameCount, which any thread may read.
#include <cstdint>
#include <optional>

namespace eng {

struct TimeSettings {
    std::optional<float> fixedStep;            // seconds per frame, > 0; empty = measured real time
    std::optional<std::int64_t> startEpochMs;  // fixed step only: wall clock at start (ms since 1970); empty = now
};

class Time {
public:
    // Seconds the current frame advances game time: UnscaledDeltaTime() * TimeScale().
    static float DeltaTime();
    // Seconds the current frame stands for, whatever the time scale.
    static float UnscaledDeltaTime();
    // Scaled game time in seconds, including the current frame.
    static double TimeSinceStart();
    // Unscaled seconds since Reset: simulated with a fixed step, measured otherwise.
    static double RealtimeSinceStartup();
    // The current frame's number; the first frame is 0.
    static std::int64_t FrameCount();
    // Multiplies DeltaTime, >= 0 (0 pauses game time; default 1). Takes effect from the next BeginFrame.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Milliseconds since 1970 as the game sees them (see the class comment).
    static std::int64_t EpochMilliseconds();
    static bool IsFixedStep();

    // Frame loop only. Reset starts over at frame 0 with time 0 and time scale 1.
    static void Reset(const TimeSettings& settings);
    // Starts a frame: with a fixed step the step is used and realDeltaSeconds ignored; a negative delta counts as 0.
    static void BeginFrame(float realDeltaSeconds);
    // Ends the frame: FrameCount moves on to the next frame's number.
    static void EndFrame();

    // Pins the wall clock: EpochMilliseconds() reads epochMs now and from then on advances with the unscaled
    // simulated time, with or without a fixed step. Until the next Reset.
    static void SetClockForTests(std::int64_t epochMs);
};

}  // namespace eng
