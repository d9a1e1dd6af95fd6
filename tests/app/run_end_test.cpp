// How a run ends when nothing counts its frames: a headless screenshot run stops after the shot's frame, and
// SIGINT or SIGTERM stop any run after its current frame with the trace complete. The program runs as a child
// process, so the test can signal it.
#include "tests/app/child_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RunEndTest : public ::testing::Test {
protected:
    fs::path Trace() const { return m_temp.Path() / "trace.jsonl"; }
    fs::path Log() const { return m_temp.Path() / "log.txt"; }
    std::string Shot() const { return (m_temp.Path() / "shot.png").string(); }

    // A headless run with a trace and no display, whatever the test runs under.
    std::unique_ptr<test_support::ChildProcess> Start(std::vector<std::string> args) {
        std::vector<std::string> all{"--headless", "--save-dir", (m_temp.Path() / "save").string(), "--trace",
                                     Trace().string()};
        all.insert(all.end(), args.begin(), args.end());
        return std::make_unique<test_support::ChildProcess>(PARKOUR_PROGRAM, all, Log(),
                                                            std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY"});
    }

    // Waits until the trace holds `text`, at most `limit`.
    bool WaitForTrace(const std::string& text, std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadFile(Trace()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    test_support::TempDir m_temp{"parkour_run_end"};
};

TEST_F(RunEndTest, AScreenshotRunWithoutAFrameLimitEndsAfterTheShot) {
    auto run = Start({"--screenshot", Shot(), "--at-frame", "5"});
    ASSERT_TRUE(run->Started());
    const auto exit = run->Wait(60s);
    ASSERT_TRUE(exit) << "still running a minute later:\n" << ReadFile(Log());
    const std::string log = ReadFile(Log());
    EXPECT_EQ(exit->status, 0) << log;
    EXPECT_NE(log.find("Screenshot of frame 5 written to " + Shot()), std::string::npos) << log;
    EXPECT_NE(log.find("The run ended after 6 frames with status 0"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(Shot()));
}

struct StopCase {
    const char* name;
    int signal;
    int status;
    bool offscreenGl;  // draws with OpenGL for a shot far ahead, instead of the null renderer
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name << (c.offscreenGl ? " with offscreen GL" : "");
}

class RunStopTest : public RunEndTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunStopTest, ASignalEndsTheRunAfterItsFrameWithTheTraceComplete) {
    const StopCase& c = GetParam();
    auto run = c.offscreenGl ? Start({"--screenshot", Shot(), "--at-frame", "1000000"}) : Start({});
    ASSERT_TRUE(run->Started());
    // The loading form opens a few frames in; the run then goes on with no end of its own.
    ASSERT_TRUE(WaitForTrace("\"form_open\"", 60s)) << ReadFile(Log());
    run->Signal(c.signal);
    const auto exit = run->Wait(5s);
    ASSERT_TRUE(exit) << "still running 5 s after the signal:\n" << ReadFile(Log());
    const std::string log = ReadFile(Log());
    EXPECT_EQ(exit->signal, 0) << "the signal ended the run, not the process";
    EXPECT_EQ(exit->status, c.status) << log;
    EXPECT_NE(log.find(std::string(c.name) + " received: the run stops after"), std::string::npos) << log;
    EXPECT_NE(log.find("The run ended after"), std::string::npos) << log;

    const std::string trace = ReadFile(Trace());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n') << "the last line is whole";
    std::istringstream lines(trace);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << "line " << count << ": " << line;
    }
    EXPECT_GE(count, 6);
}

INSTANTIATE_TEST_SUITE_P(Signals, RunStopTest,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM, 143, false}, StopCase{"SIGINT", SIGINT, 130, false},
                                           StopCase{"SIGTERM", SIGTERM, 143, true}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name) + (info.param.offscreenGl ? "WithOffscreenGl" : "");
                         });

}  // namespace
