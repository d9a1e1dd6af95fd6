#pragma once
// The program's launch options and their parser. Every flag accepts "--flag value" and "--flag=value"; a bad flag
// or value yields an error message naming it, never a crash.
#include "engine/core/application.h"
#include "engine/core/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LaunchOptions {
    static constexpr float kHeadlessStep = 1.0f / 60.0f;  // seconds per frame when headless without --dt

    bool headless = false;               // no window, null renderer, dummy audio, fixed step
    std::optional<std::int64_t> frames;  // stop after this many frames (>= 0); empty = run until quit
    std::optional<float> dt;             // fixed frame time in seconds (> 0); see FixedStep
    std::string dataDir;                 // data root; empty = the default
    std::string saveDir;                 // where stores are kept; empty = the default
    eng::Platform platform = eng::Platform::Desktop;
    std::optional<std::uint64_t> seed;    // random seed; empty = the generator's default
    std::string inputScript;              // scripted input file; empty = none
    std::string trace;                    // trace file; empty = none
    std::string screenshot;               // PNG to save at atFrame; empty = none (always given with atFrame)
    std::optional<std::int64_t> atFrame;  // frame of the screenshot (>= 0)
    std::string scene;                    // level scene (name or path) to start a run in; empty = the normal start
    std::vector<std::pair<std::string, std::string>> settings;  // --setting KEY=VALUE, in command-line order
    bool help = false;

    // The fixed step to run with: dt when given, kHeadlessStep when headless, otherwise none (real time).
    std::optional<float> FixedStep() const;
};

// On failure the error names the flag and the bad value.
using CommandLineResult = eng::Result<LaunchOptions>;

// argv[0] is the program and is skipped. Unknown flags, stray arguments, repeated flags (other than --setting),
// and --screenshot without --at-frame (or the other way round) are errors. --scene is only parsed here: whether
// the scene exists and holds a level is found out when the run starts in it.
[[nodiscard]] CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// The --help text: one line per flag.
std::string CommandLineUsage();
