/*
 * Checks the JSON trace through its two outputs: listeners, which get each line as a string, and
 * an optional file opened by path. The fixture restarts the clock and adds a listener that appends
 * each line to m_lines, so most tests compare that vector, while the file tests read the file back
 * through ReadLines. Trace is reached through static calls, so an open file would outlive its test
 * if TearDown did not close it. The later tests cover failed opens, failed writes, listeners that
 * throw or write, and concurrent writers.
 */
#include "engine/core/trace.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class TraceTest : public eng::test::EngineTest {
protected:
    void SetUp() override {
        // Frame numbers in the expected lines count from this reset: a test that runs no frame
        // expects 0, and three BeginFrame/EndFrame pairs give 3.
        Time::Reset({1.0f / 60.0f, 0});
        m_listener = Trace::AddListener([this](const std::string& line) { m_lines.push_back(line); });
        m_file = m_dir.Path() / "trace.jsonl";
    }
    void TearDown() override {
        // The callback captures this, so it has to be disconnected before the fixture is
        // destroyed.
        m_listener.Disconnect();
        Trace::Close();
    }

    Connection m_listener;
    std::vector<std::string> m_lines;
    test_support::TempDir m_dir{"trace_test"};  // private to this run, so parallel builds never share a file
    fs::path m_file;
};

TEST_F(TraceTest, FrameAndEventComeFirstThenFieldsInOrder) {
    for (int i = 0; i < 3; ++i) {
        Time::BeginFrame(0);
        Time::EndFrame();
    }
    Trace::Write("form_open", {{"asset", "MenuForm"}, {"serial", 3}});
    Trace::Write("sdk_ready");
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_EQ(m_lines[0], R"({"frame":3,"event":"form_open","asset":"MenuForm","serial":3})");
    EXPECT_EQ(m_lines[1], R"({"frame":3,"event":"sdk_ready"})");
}

TEST_F(TraceTest, ValuesKeepTheirJsonTypes) {
    const std::string text = "from a string";
    const std::string_view view = "from a view";
    // z_bool would sort last but is expected first, so a writer that sorts its keys fails here.
    // The big value, 2 to the 40th, does not fit in 32 bits, and 0.25 and 1.5 are exact in binary,
    // so their text carries no rounding digits.
    Trace::Write("types", {{"z_bool", true},
                           {"int", -7},
                           {"size", std::size_t{12}},
                           {"big", std::int64_t{1} << 40},
                           {"float", 0.25f},
                           {"double", 1.5},
                           {"literal", "lit"},
                           {"string", text},
                           {"view", view}});
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0],
              R"({"frame":0,"event":"types","z_bool":true,"int":-7,"size":12,"big":1099511627776,"float":0.25,)"
              R"("double":1.5,"literal":"lit","string":"from a string","view":"from a view"})");
}

TEST_F(TraceTest, TextIsEscapedAndBadUtf8Replaced) {
    // A raw newline would split one record into two lines, so it has to be escaped. The byte 0xFF
    // never occurs in valid UTF-8.
    Trace::Write("scene_loaded", {{"name", "quote\" back\\ line\n"}, {"bad", "\xff"}});
    ASSERT_EQ(m_lines.size(), 1u);
    // Parsing the line instead of comparing its text leaves the choice of escape form open.
    const auto parsed = nlohmann::json::parse(m_lines[0]);
    EXPECT_EQ(parsed["name"], "quote\" back\\ line\n");
    EXPECT_EQ(parsed["bad"], "\xEF\xBF\xBD");  // U+FFFD
}

TEST_F(TraceTest, FileGetsEveryLineFlushedAsWritten) {
    std::string error;
    ASSERT_TRUE(Trace::Open(m_file, &error)) << error;
    EXPECT_TRUE(Trace::IsOpen());
    Trace::Write("coin", {{"total", 1}});
    Trace::Write("coin", {{"total", 2}});
    // Read while the file is still open: nothing may wait in a buffer.
    EXPECT_EQ(ReadLines(m_file), (std::vector<std::string>{R"({"frame":0,"event":"coin","total":1})",
                                                           R"({"frame":0,"event":"coin","total":2})"}));
    Trace::Close();
    EXPECT_FALSE(Trace::IsOpen());
    // With the file closed this line reaches only the listener: the file stays at two lines while
    // m_lines grows to three.
    Trace::Write("coin", {{"total", 3}});
    EXPECT_EQ(ReadLines(m_file).size(), 2u);
    EXPECT_EQ(m_lines.size(), 3u);  // the listener still sees lines without a file

    ASSERT_TRUE(Trace::Open(m_file, &error)) << error;
    EXPECT_TRUE(ReadLines(m_file).empty());  // a new trace starts empty
}

TEST_F(TraceTest, OpenFailureNamesTheFile) {
    std::string error;
    // The parent directory does not exist, so the file cannot be created, and the message has to
    // carry the full path.
    const fs::path bad = fs::path(::testing::TempDir()) / "no_such_dir" / "t.jsonl";
    EXPECT_FALSE(Trace::Open(bad, &error));
    EXPECT_FALSE(Trace::IsOpen());
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
}

TEST_F(TraceTest, ListenersCanBeRemovedMayThrowAndMayWrite) {
    LogCapture log(LogLevel::Error);
    Connection thrower = Trace::AddListener([](const std::string&) { throw std::runtime_error("listener broke"); });
    bool nested = false;
    Connection writer = Trace::AddListener([&nested](const std::string& line) {
        // The write below calls this listener again. The flag is set before that write, otherwise
        // the recursion would not end.
        if (nested) return;
        nested = true;
        Trace::Write("nested");
    });
    // The nested line must land after the one that triggered it, which gives death, nested,
    // respawn. The writer was added after the thrower, so the nested line also shows that an
    // exception does not cut off the other listeners.
    Trace::Write("death", {{"runner", "Runner1"}});
    thrower.Disconnect();
    writer.Disconnect();
    Trace::Write("respawn", {{"runner", "Runner1"}});

    EXPECT_TRUE(log.Contains("listener broke", LogLevel::Error));
    ASSERT_EQ(m_lines.size(), 3u);
    EXPECT_NE(m_lines[0].find("\"death\""), std::string::npos);
    EXPECT_NE(m_lines[1].find("\"nested\""), std::string::npos);
    EXPECT_NE(m_lines[2].find("\"respawn\""), std::string::npos);
}

TEST_F(TraceTest, ThreadsWriteWholeLines) {
    m_listener.Disconnect();  // the test's vector is not thread-safe
    std::string error;
    ASSERT_TRUE(Trace::Open(m_file, &error)) << error;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Trace::Write("http", {{"thread", t}, {"path", std::string(50, 'x')}});
        });
    }
    // The file is read without closing it, so the count relies on the joins and on each line being
    // flushed as written.
    for (std::thread& thread : threads) thread.join();
    const std::vector<std::string> lines = ReadLines(m_file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    for (const std::string& line : lines) {
        // Two writes mixed within a line would break its JSON, even if the total still came to 4 *
        // 200 = 800.
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

// A file that takes no more lines (a full disk) is reported once with its name and the reason, and the file
// is given up; the listeners still see every line, and a new Open starts clean.
TEST_F(TraceTest, AFileThatCanNotBeWrittenIsReportedOnce) {
    LogCapture log;
    std::string error;
    // On Linux this device opens normally and fails writes with "no space left", so the error can
    // only appear after Open has succeeded.
    ASSERT_TRUE(Trace::Open("/dev/full", &error)) << error;
    EXPECT_TRUE(Trace::WriteFailure().empty());
    Trace::Write("procedure", {{"name", "ProcedureLaunch"}});
    // The first write has already made the trace give up the file, so this one must not log a
    // second error.
    Trace::Write("procedure", {{"name", "ProcedureSplash"}});
    EXPECT_FALSE(Trace::IsOpen());
    EXPECT_NE(Trace::WriteFailure().find("/dev/full"), std::string::npos) << Trace::WriteFailure();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("cannot write trace file /dev/full: No space left on device", LogLevel::Error))
        << log.Text();
    EXPECT_EQ(m_lines.size(), 2u);
    Trace::Close();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    ASSERT_TRUE(Trace::Open(m_file, &error)) << error;
    // Opening a file again clears the failure text kept from the previous one.
    EXPECT_TRUE(Trace::WriteFailure().empty());
    Trace::Write("sdk_ready");
    Trace::Close();
    EXPECT_EQ(ReadLines(m_file).size(), 1u);
    EXPECT_TRUE(Trace::WriteFailure().empty());
}

}  // namespace
}  // namespace eng
