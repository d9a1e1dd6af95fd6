#pragma once
// HeadlessGame: the game started in-process the way `parkour --headless` starts it, for benchmarks: the process
// state reset, the data's settings loaded, a runtime with a fixed 1/60 s step, the framework's, the shell's and
// the game's registrations, the null renderer (or one the caller gives), and the boot scene loaded. The caller
// keeps a dummy-driver audio device open (DummyAudio) for as long as games are made (the boot scene's sound
// groups play into it).
//
// One game at a time: it owns the runtime, and making one resets the program's state.
#include "engine/audio/audio_device.h"
#include "engine/core/signal.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/runtime.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// The dummy-driver device the games play into; made before and closed after them, as in the program.
class DummyAudio {
public:
    DummyAudio();
    ~DummyAudio() { m_device.Close(); }

private:
    eng::AudioDevice m_device;
};

class HeadlessGame {
public:
    // Saves go to `saveDir`, which the caller owns. `renderer`, when given, draws the frames instead of the null
    // renderer; it must outlive the game. `startScene` is the --scene hook's scene (empty for the normal start).
    explicit HeadlessGame(const std::filesystem::path& saveDir, eng::Renderer* renderer = nullptr,
                          const std::string& startScene = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Ticks until the loading form is open; false when it is not open after kMaxFrames frames.
    [[nodiscard]] bool RunToLoadingForm();
    // With a start scene: ticks until its run has started; false when it has not after kMaxFrames frames.
    [[nodiscard]] bool RunToStartedRun();
    void Tick() { m_runtime->Tick(); }
    int FramesRun() const { return m_frames; }

    static constexpr int kMaxFrames = 120;

private:
    std::unique_ptr<eng::Runtime> m_runtime;
    eng::NullRenderer m_renderer;
    eng::Connection m_traceListener;
    bool m_loadingFormOpen = false;
    int m_frames = 0;
};

}  // namespace bench
