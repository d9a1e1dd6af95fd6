/*
 * Drives the log through its sinks, on one thread and on several. A sink added with Log::AddSink
 * stays for as long as the returned Connection lives, and LogCapture gathers messages that
 * Contains and Count then query. The tests cover a sink's lifetime, sinks that log or throw while
 * being called, and captures made and dropped while another thread logs.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

TEST(LogTest, ASinkSeesMessagesUntilItsConnectionGoes) {
    LogCapture quiet;
    std::vector<std::string> seen;
    {
        // The block ends the connection, so "coin 2" reaches the capture and not this sink.
        Connection sink = Log::AddSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
        Log::Warn("coin {}", 1);
    }
    Log::Warn("coin {}", 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"coin 1"}));
    EXPECT_TRUE(quiet.Contains("coin 2", LogLevel::Warn));
}

// A sink that logs, or throws (which is logged), must not send the logging round in circles.
TEST(LogTest, ASinkThatLogsOrThrowsDoesNotLoop) {
    LogCapture log;
    int echoes = 0;
    Connection echo = Log::AddSink([&](LogLevel, std::string_view text) {
        ++echoes;
        Log::Info("echo of {}", text);
    });
    Connection thrower = Log::AddSink([](LogLevel, std::string_view) { throw std::runtime_error("sink broke"); });
    Log::Info("jump");
    EXPECT_TRUE(log.Contains("echo of jump"));
    EXPECT_TRUE(log.Contains("A log sink threw: sink broke", LogLevel::Error));
    // The exact count is left open; ten is a loose bound that endless echoing would break.
    EXPECT_LT(echoes, 10);
}

TEST(LogTest, MessagesFromOtherThreadsAreAllCaptured) {
    LogCapture log;
    constexpr int kThreads = 4;
    constexpr int kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("worker {} line {}", t, i);
        });
    }
    // The joins wait for the last call of each worker, so the count below is exact: 4 * 250 =
    // 1000.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(log.Count(LogLevel::Info), kThreads * kLines);
    EXPECT_TRUE(log.Contains("worker 3 line 249"));
}

// A capture going away while another thread logs: its destructor waits for a sink call under way.
TEST(LogTest, CapturesComeAndGoWhileAnotherThreadLogs) {
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) Log::Debug("tick");
    });
    for (int i = 0; i < 200; ++i) {
        LogCapture capture;
        Log::Info("main {}", i);
        EXPECT_TRUE(capture.Contains(fmt::format("main {}", i)));
    }
    // The flag has to be set before the join, or the worker would loop on and the join never
    // return.
    stop = true;
    worker.join();
}

}  // namespace
}  // namespace eng
