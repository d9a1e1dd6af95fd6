// Runs the real program and looks at where its frames go: the null renderer for plain headless runs, OpenGL on
// SDL's offscreen driver for a headless screenshot (no X server), and a real window under a virtual X server.
#include "tests/app/child_process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

// This test program does not link the engine, so it carries its own PNG decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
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
};

struct Png {
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel's alpha is 255
    std::vector<unsigned char> rgba;  // rows from the top

    // The colour at (x, y), counted from the top left.
    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

bool Near(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance = 12) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) return false;
    }
    return true;
}

std::string Describe(std::array<int, 3> c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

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

    static Png Decode(const fs::path& file) {
        Png png;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
        if (!pixels) return {};
        png.opaque = true;
        const std::size_t size = static_cast<std::size_t>(png.width) * png.height * 4;
        for (std::size_t i = 3; i < size; i += 4) png.opaque = png.opaque && pixels[i] == 255;
        png.rgba.assign(pixels, pixels + size);
        stbi_image_free(pixels);
        return png;
    }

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
    EXPECT_NE(run.log.find("Drawing offscreen at 1280 x 720 with OpenGL"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screenshot of frame 4 written to " + Shot()), std::string::npos) << run.log;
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
    EXPECT_NE(run.log.find("No screenshot: the run ended after 3 frames, before frame 10"), std::string::npos)
        << run.log;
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
        EXPECT_NE(run.log.find("--screenshot draws with OpenGL, and none is available here: SDL's offscreen video "
                               "driver (EGL) gave no OpenGL 3.3 context"),
                  std::string::npos)
            << environment << "\n"
            << run.log;
        EXPECT_FALSE(fs::exists(Shot()));
    }
}

TEST_F(DisplayTest, TheWindowOpensAndShowsFramesUnderAVirtualXServer) {
    if (!HasProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const Outcome run =
        Start("xvfb-run -a -s '-screen 0 1280x1024x24'", "--frames 90 --screenshot '" + Shot() + "' --at-frame 80");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("Drawing in a window at 1280 x 720 with OpenGL"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Screenshot of frame 80 written to " + Shot()), std::string::npos) << run.log;
    const Png png = Decode(Shot());
    EXPECT_TRUE(png.opaque);
    ExpectLoadingForm(png);
}

}  // namespace
