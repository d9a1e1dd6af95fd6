// The demonstration course run as the program: its picture at frame 60 (the start, seen from behind the runner,
// drawn lit with OpenGL offscreen) and the device vibration a checkpoint asks for on each platform.
#include "tests/app/program_run.h"
#include "tests/app/png_image.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using test_support::Describe;
using test_support::Near;
using test_support::Rgb;

using test_support::ProgramRun;

namespace {

const fs::path kDemoCourse = fs::path(__FILE__).parent_path().parent_path() / "fixtures/scenes/DemoCourse.scene.json";

class DemoCourseRunTest : public ::testing::Test {
protected:
    // The program, headless in the demo course, with `args` after the common ones.
    ProgramRun Start(const std::vector<std::string>& args, const fs::path& scene = kDemoCourse) {
        std::vector<std::string> all{"--scene", scene.string()};
        all.insert(all.end(), args.begin(), args.end());
        return test_support::RunHeadless(m_temp.Path(), all);
    }

    // A copy of the course where the start platform lets the runner through onto checkpoint 1, moved a unit
    // below it: the run reaches checkpoint 1 without any input (Android has no keyboard, and without the HUD no
    // joystick either).
    fs::path CourseDroppingOntoCheckpointOne() const {
        nlohmann::json course = nlohmann::json::parse(std::ifstream(kDemoCourse));
        for (auto& root : course["objects"]) {
            if (root["name"] != "Checkpoints") continue;
            nlohmann::json& start = root["children"][0]["children"][0];  // Checkpoint0/PlatformStart
            nlohmann::json& first = root["children"][1]["children"][0];  // Checkpoint1/PlatformStart
            for (auto& component : start["components"]) {
                if (component["type"] == "BoxCollider") component["enabled"] = false;
            }
            first["pos"] = {0, -1.5, 0};
        }
        const fs::path file = m_temp.Path() / "DemoCourse.scene.json";
        std::ofstream(file, std::ios::trunc) << course.dump(2);
        return file;
    }

    std::string Shot() const { return (m_temp.Path() / "course.png").string(); }

    test_support::TempDir m_temp{"parkour_demo_course_run"};
};

// 8-bit channels of a colour given in 0..1.
Rgb Bytes(float r, float g, float b) {
    const auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return {byte(r), byte(g), byte(b)};
}

int Brightness(Rgb c) {
    return c[0] + c[1] + c[2];
}

// At frame 60 the runner stands on the start and the camera looks down the course from behind it: sky over the
// upper part of the picture; on the left the lava strip (its second, orange material drawn over the first) and
// the blue moving platform still pausing at its start; on the right the fading platform, the glass and the
// timed hazard. The camera's bloom (threshold 0.95) lets only full-strength colours glow: the sky keeps its
// colour, the lava and the fading platform's yellow top spill light over their surroundings.
TEST_F(DemoCourseRunTest, TheCourseIsDrawnLitWithItsSkyItsLavaAndTheGlowOfItsBrightestParts) {
    const ProgramRun run = Start({"--frames", "70", "--screenshot", Shot(), "--at-frame", "60"});
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("Bloom shader not found"), std::string::npos) << run.log;
    const test_support::PngImage png = test_support::PngImage::Read(Shot());
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    ASSERT_TRUE(png.opaque);

    // The sky is the camera's background colour, too dim to glow.
    const Rgb sky = Bytes(0.48f, 0.68f, 0.92f);
    for (const auto& [x, y] : {std::pair{640, 60}, std::pair{100, 100}, std::pair{1200, 150}, std::pair{1000, 300}}) {
        EXPECT_TRUE(Near(png.At(x, y), sky, 6)) << x << "," << y << " is " << Describe(png.At(x, y));
    }

    // The lava's top: its orange glow material at full red, lit from above (with its own bloom on it), over the
    // dark rock of its first material.
    for (const auto& [x, y] : {std::pair{200, 440}, std::pair{300, 420}, std::pair{400, 380}}) {
        const Rgb lava = png.At(x, y);
        EXPECT_GE(lava[0], 245) << x << "," << y << " is " << Describe(lava);
        EXPECT_GT(lava[1], lava[0] * 2 / 5) << x << "," << y << " is " << Describe(lava);
        EXPECT_LT(lava[1], lava[0] * 3 / 4) << x << "," << y << " is " << Describe(lava);
        EXPECT_LT(lava[2], 60) << x << "," << y << " is " << Describe(lava);
    }

    // The highlight: the sky just above the fading platform's far edge is lit warm by the glow of its yellow top,
    // while the same row further out is plain sky.
    int edge = 385;  // down the column at x 880 to the first row of the top
    while (edge < 420 && !(png.At(880, edge)[0] >= 250 && png.At(880, edge)[2] < 150)) ++edge;
    ASSERT_LT(edge, 420) << "the fading platform's top";
    const Rgb glow = png.At(880, edge - 2);
    EXPECT_GT(glow[0], sky[0] + 30) << "2 rows above the top at row " << edge << ": " << Describe(glow);
    EXPECT_GE(glow[2], sky[2]) << Describe(glow);
    EXPECT_TRUE(Near(png.At(1200, edge - 2), sky, 6)) << Describe(png.At(1200, edge - 2));

    // Lit: the moving platform's sunlit top is brighter than its front, and that than its shaded right side, all
    // of them its blue.
    const Rgb top = png.At(380, 410);
    const Rgb front = png.At(360, 445);
    const Rgb side = png.At(455, 430);
    for (const Rgb& face : {top, front, side}) {
        EXPECT_GT(face[2], face[0] + 30) << Describe(face);
    }
    EXPECT_GT(Brightness(top), Brightness(front) + 30) << Describe(top) << " " << Describe(front);
    EXPECT_GT(Brightness(front), Brightness(side) + 60) << Describe(front) << " " << Describe(side);
}

// A checkpoint vibrates the device: on Android through the phone host (traced as its "vibrate" call), on the
// desktop nowhere.
TEST_F(DemoCourseRunTest, ACheckpointVibratesThroughTheHostOnAndroidOnly) {
    const fs::path course = CourseDroppingOntoCheckpointOne();
    for (const char* platform : {"android", "desktop"}) {
        SCOPED_TRACE(platform);
        const ProgramRun run = Start({"--frames", "60", "--platform", platform}, course);
        ASSERT_EQ(run.status, 0) << run.log;
        ASSERT_FALSE(run.Events("checkpoint").empty()) << run.log;
        std::vector<long> vibrations;
        for (const auto& call : run.Events("host_call")) {
            if (call["method"] == "vibrate") vibrations.push_back(call["frame"].get<long>());
        }
        if (std::string(platform) == "android") {
            ASSERT_EQ(vibrations.size(), run.Events("checkpoint").size());
            EXPECT_EQ(vibrations.front(), run.Events("checkpoint").front()["frame"].get<long>());
        } else {
            EXPECT_TRUE(vibrations.empty());
            EXPECT_TRUE(run.Events("host_call").empty()) << "no phone host on the desktop";
        }
    }
}

}  // namespace
