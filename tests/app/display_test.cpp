// Runs the real program and looks at where its frames go: the null renderer for plain headless runs, OpenGL on
// SDL's offscreen driver for a headless screenshot (no X server), and a real window under a virtual X server.
#include "tests/app/child_process.h"
#include "tests/app/png_image.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string log;

    // True when one line of the log holds every one of `facts`: what a message names, not its wording.
    bool HasLine(std::initializer_list<std::string_view> facts) const {
        std::string_view rest = log;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            bool all = true;
            for (std::string_view fact : facts) all = all && line.find(fact) != std::string_view::npos;
            if (all) return true;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return false;
    }
};

using test_support::Describe;
using test_support::Near;
using Png = test_support::PngImage;

// The loading form, faded in, as its template lays it out on a 1280 x 720 screen: the dark blue background, the bar's
// track from x 256 to 1024 around row 590, its orange fill over the first 40 %, and the light label above it.
void ExpectLoadingForm(const Png& png) {
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    const std::array<int, 3> background = {20, 36, 82};
    for (auto [x, y] : {std::pair{10, 10}, std::pair{1270, 700}, std::pair{640, 300}}) {
        EXPECT_TRUE(Near(png.At(x, y), background)) << x << "," << y << " is " << Describe(png.At(x, y));
    }
    EXPECT_TRUE(Near(png.At(400, 590), {255, 158, 31})) << "fill: " << Describe(png.At(400, 590));
    EXPECT_TRUE(Near(png.At(900, 590), {56, 56, 66})) << "track: " << Describe(png.At(900, 590));
    int light = 0;
    for (int y = 515; y < 555; ++y) {
        for (int x = 560; x < 720; ++x) light += Near(png.At(x, y), {242, 242, 230}, 30);
    }
    EXPECT_GT(light, 100) << "the label's glyphs";
}

bool HasProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

class DisplayTest : public ::testing::Test {
protected:
    // `prefix` goes before the program (environment settings, a wrapper such as xvfb-run).
    Outcome Start(const std::string& prefix, const std::string& args) {
        const fs::path log = m_temp.Path() / "log.txt";
        const std::string command = prefix + " " + PARKOUR_PROGRAM + " --save-dir '" +
                                    (m_temp.Path() / "save").string() + "' " + args + " > '" + log.string() + "' 2>&1";
        Outcome run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        run.log.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    static Png Decode(const fs::path& file) { return Png::Read(file); }

    std::string Shot() const { return (m_temp.Path() / "shot.png").string(); }

    static constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
    test_support::TempDir m_temp{"parkour_display"};
};

TEST_F(DisplayTest, PlainHeadlessRunsOpenNoWindowAndNoGl) {
    const Outcome run = Start(kNoDisplay, "--headless --frames 10");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("Drawing"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("OpenGL"), std::string::npos) << run.log;
}

TEST_F(DisplayTest, AHeadlessScreenshotDrawsWithOffscreenGl) {
    const Outcome run = Start(kNoDisplay, "--headless --frames 6 --screenshot '" + Shot() + "' --at-frame 4");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.HasLine({"offscreen", "1280 x 720", "OpenGL"})) << run.log;
    EXPECT_TRUE(run.HasLine({"frame 4", Shot()})) << run.log;
    const Png png = Decode(Shot());
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    EXPECT_TRUE(png.opaque) << "a drawn frame is cleared to an opaque colour";
}

TEST_F(DisplayTest, AHeadlessScreenshotShowsTheLoadingForm) {
    const Outcome run = Start(kNoDisplay, "--headless --frames 32 --screenshot '" + Shot() + "' --at-frame 30");
    ASSERT_EQ(run.status, 0) << run.log;
    ExpectLoadingForm(Decode(Shot()));
}

TEST_F(DisplayTest, ARunThatQuitsBeforeTheScreenshotFrameFails) {
    m_temp.Write("quit.txt", "2 quit\n");
    const Outcome run = Start(kNoDisplay, "--headless --input-script '" + (m_temp.Path() / "quit.txt").string() +
                                              "' --screenshot '" + Shot() + "' --at-frame 10");
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_TRUE(run.HasLine({"screenshot", "3 frames", "frame 10"})) << run.log;
    EXPECT_FALSE(fs::exists(Shot()));
}

TEST_F(DisplayTest, OffscreenFramesKeepMemoryFlat) {
    if (test_support::kAddressSanitizer) GTEST_SKIP() << "resident memory is not measured under AddressSanitizer";
    // Frames drawn offscreen and never read back once held ~85 KB each inside the GL driver.
    const auto peakKb = [&](int frames) {
        test_support::ChildProcess run(PARKOUR_PROGRAM,
                                       {"--headless", "--save-dir", (m_temp.Path() / "save").string(), "--frames",
                                        std::to_string(frames), "--screenshot", Shot(), "--at-frame", "30"},
                                       m_temp.Path() / "log.txt", {"DISPLAY", "WAYLAND_DISPLAY"});
        const auto exit = run.Wait(std::chrono::seconds(100));
        EXPECT_TRUE(exit && exit->status == 0) << frames << " frames did not end well";
        return exit ? exit->maxResidentKb : 0;
    };
    const long shortRun = peakKb(100);
    const long longRun = peakKb(1600);
    ASSERT_GT(shortRun, 0);
    EXPECT_LT(longRun, shortRun * 11 / 10) << "peak resident memory: " << shortRun << " KB after 100 frames, " << longRun
                                           << " KB after 1600";
}

TEST_F(DisplayTest, NoOffscreenGlEndsTheRunWithAClearMessage) {
    // Without EGL vendor libraries there is no offscreen context to be had; an OpenGL 3.0 cap refuses 3.3.
    for (const char* environment : {"__EGL_VENDOR_LIBRARY_DIRS=/nonexistent", "MESA_GL_VERSION_OVERRIDE=3.0"}) {
        const Outcome run = Start(std::string(kNoDisplay) + " " + environment,
                                  "--headless --frames 3 --screenshot '" + Shot() + "' --at-frame 1");
        EXPECT_EQ(run.status, 1) << environment << "\n" << run.log;
        EXPECT_TRUE(run.HasLine({"--screenshot", "EGL", "OpenGL 3.3"})) << environment << "\n" << run.log;
        EXPECT_FALSE(fs::exists(Shot()));
    }
}

TEST_F(DisplayTest, TheWindowOpensAndShowsFramesUnderAVirtualXServer) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const Outcome run =
        Start("xvfb-run -a -s '-screen 0 1280x1024x24'", "--frames 90 --screenshot '" + Shot() + "' --at-frame 80");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.HasLine({"window", "1280 x 720", "OpenGL"})) << run.log;
    EXPECT_TRUE(run.HasLine({"frame 80", Shot()})) << run.log;
    const Png png = Decode(Shot());
    EXPECT_TRUE(png.opaque);
    ExpectLoadingForm(png);
}

}  // namespace
