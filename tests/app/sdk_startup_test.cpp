// The SDK's start-up in the real program on each platform: when it becomes ready, what it asks the phone host's
// stand-in, and a local configuration without an analytics app id.
#include "tests/app/child_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct SdkRun {
    int status = -1;
    std::string log;
    std::vector<nlohmann::json> trace;

    // The frames of one event's lines, in order.
    std::vector<long> FramesOf(const std::string& event) const {
        std::vector<long> frames;
        for (const auto& line : trace) {
            // Each trace line must have an "event" key, because operator[] on a const JSON object
            // does not add a missing one.
            if (line["event"] == event) frames.push_back(line["frame"].get<long>());
        }
        return frames;
    }
    // One key's text in each of one event's lines, in order.
    std::vector<std::string> ValuesOf(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& line : trace) {
            // The key must be present in every line of this event and hold a string; get throws on
            // another type.
            if (line["event"] == event) values.push_back(line[key].get<std::string>());
        }
        return values;
    }
};

class SdkStartupTest : public ::testing::Test {
protected:
    // Ten frames are enough for the cases below, which expect readiness in frame 0 or 1.
    SdkRun Run(const std::string& platform, const std::string& data = PARKOUR_DATA_DIR) {
        const fs::path traceFile = m_temp.Path() / "trace.jsonl";
        const fs::path logFile = m_temp.Path() / "log.txt";
        test_support::ChildProcess child(
            PARKOUR_PROGRAM,
            {"--headless", "--frames", "10", "--platform", platform, "--data", data, "--save-dir",
             (m_temp.Path() / "save").string(), "--trace", traceFile.string()},
            logFile);
        SdkRun run;
        // Wait yields nothing when the 60 seconds run out, so the status stays -1 and a caller's
        // check for 0 fails with the log collected so far.
        if (const auto exit = child.Wait(60s)) run.status = exit->status;
        std::ifstream log(logFile);
        run.log.assign(std::istreambuf_iterator<char>(log), {});
        std::ifstream trace(traceFile);
        for (std::string line; std::getline(trace, line);) run.trace.push_back(nlohmann::json::parse(line));
        return run;
    }

    test_support::TempDir m_temp{"parkour_sdk_startup"};
};

struct PlatformCase {
    const char* platform;
    long readyFrame;  // the load procedure's set-up runs in frame 0
    std::vector<std::string> hostCalls;
};

// GoogleTest finds this by argument-dependent lookup and prints the platform's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << c.platform;
}

class SdkReadyTest : public SdkStartupTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(SdkReadyTest, BecomesReadyInTheFirstFramesAndTheGameHearsOfIt) {
    const PlatformCase& c = GetParam();
    const SdkRun run = Run(c.platform);
    ASSERT_EQ(run.status, 0) << run.log;
    // Comparing whole lists checks the count as well as the frame: the event must occur exactly
    // once. The braces make a list of one element, so android expects [0] and desktop [1].
    EXPECT_EQ(run.FramesOf("sdk_ready"), std::vector<long>{c.readyFrame}) << run.log;
    EXPECT_EQ(run.ValuesOf("analytics", "name"), std::vector<std::string>{"ruvk_广告组件初始化成功"});
    EXPECT_EQ(run.FramesOf("analytics"), std::vector<long>{c.readyFrame});
    // The order counts too: on android the configuration is fetched before the event is sent,
    // while the editor and the desktop must make no host call at all.
    EXPECT_EQ(run.ValuesOf("host_call", "method"), c.hostCalls);
    EXPECT_TRUE(run.FramesOf("http").empty());
    EXPECT_NE(run.log.find("组件初始化成功：开始展示广告！"), std::string::npos) << run.log;
}

// The last argument names each case after its platform, as in
// Platforms/SdkReadyTest.BecomesReadyInTheFirstFramesAndTheGameHearsOfIt/android; these names must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Platforms, SdkReadyTest,
                         ::testing::Values(PlatformCase{"android", 0, {"getLocalConfig", "eventWithName"}},
                                           PlatformCase{"editor", 0, {}}, PlatformCase{"desktop", 1, {}}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(SdkStartupTest, TheDesktopIsReadyOnlyAfterItsLoginFailed) {
    const SdkRun run = Run("desktop");
    ASSERT_EQ(run.status, 0) << run.log;
    // The order of the two messages is taken from their byte offsets in the one log: the earlier
    // message has the smaller offset.
    const auto failed = run.log.find("[QoCommon]:测试模式拉取配置失败");
    const auto ready = run.log.find("组件初始化成功：开始展示广告！");
    ASSERT_NE(failed, std::string::npos) << run.log;
    EXPECT_LT(failed, ready);
}

TEST_F(SdkStartupTest, WithoutAnAnalyticsAppIdTheSdkNeverBecomesReady) {
    const fs::path data = m_temp.Path() / "GameMain";
    // The test changes a copy, so the shared data directory stays as it is for other tests and the
    // configuration is the only difference from a normal run.
    fs::copy(PARKOUR_DATA_DIR, data, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(data / "QoConfig/configs.json", std::ios::trunc) << R"({"other": {}, "test": {}})";
    const SdkRun run = Run("desktop", data.string());
    // A missing id stops only the SDK's start-up; the program itself still runs its ten frames and
    // exits with 0.
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("kd_app_id 未配置！组件不执行初始化！"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("本地配置验证失败，请先检查本地配置！"), std::string::npos) << run.log;
    EXPECT_TRUE(run.FramesOf("sdk_ready").empty());
    EXPECT_TRUE(run.FramesOf("analytics").empty());
}

}  // namespace
