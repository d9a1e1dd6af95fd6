/*
 * Compresses and decompresses small files through GZipFile, by direct calls and as jobs on another
 * thread, and judges the results by content, progress reports, error texts and log lines. The
 * system's gzip acts as an independent second party: it reads what the code under test wrote and
 * makes the input for decompression. Files live in the fixture's temporary folder, and the
 * fixture's recorder gathers the progress pairs. Since a job calls the recorder from its own
 * thread, an asynchronous test has to wait for the job before it reads what was recorded.
 */
#include "sdk/gzip_file.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdk_test {
namespace {

namespace fs = std::filesystem;
using QOL::Compress::GZip::GZipFile;
using QOL::Compress::Info::ProgressDelegate;
using Progress = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Text that compresses, but not to nothing: words picked by a fixed little generator.
std::string SampleText(std::size_t size) {
    const char* words[] = {"run ", "jump ", "lava ", "glass ", "coin ", "checkpoint\n", "platform ", "fade "};
    std::string text;
    // The constant seed makes equal sizes give equal text; the multi-member test calls this twice
    // with 5000 and relies on it.
    std::uint32_t state = 12345;
    while (text.size() < size) {
        // Unsigned 32-bit arithmetic wraps on overflow, which is well defined and part of the
        // generator.
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly (the lowest three every 8 steps), so the
        // index comes from bits 16 to 18. The 8 has to match the number of words.
        text += words[(state >> 16) % 8];
    }
    // The loop may overshoot by part of a word; the cut gives the exact size that the expected
    // progress numbers need.
    text.resize(size);
    return text;
}

class GZipFileTest : public ::testing::Test {
protected:
    fs::path File(const std::string& name) const { return m_dir.Path() / name; }
    std::string Path(const std::string& name) const { return File(name).string(); }
    void Write(const std::string& name, const std::string& content) const { m_dir.Write(name, content); }
    std::string Read(const std::string& name) const { return test_support::ReadFile(File(name)); }

    // Runs the system's gzip on files of the test's own folder; true when it exits with 0.
    bool SystemGzip(const std::string& arguments) const {
        // The shell changes into the folder first, so bare names and redirections in the arguments
        // resolve there, and gzip does not run if that fails.
        const std::string command = "cd '" + m_dir.Path().string() + "' && /bin/gzip " + arguments;
        return std::system(command.c_str()) == 0;
    }

    // A delegate that records every report and the thread it came on.
    ProgressDelegate Recorder() {
        // The delegate holds a plain pointer to the fixture, so it must not be called after the
        // test has ended.
        return [this](std::int64_t fileSize, std::int64_t processSize) {
            // The lock covers both vectors, which stay the same length. The tests read them
            // without it, after a direct call has returned or after Wait().
            std::lock_guard lock(m_mutex);
            m_progress.emplace_back(fileSize, processSize);
            m_threads.push_back(std::this_thread::get_id());
        };
    }

    test_support::TempDir m_dir{"gzip_file_test"};
    eng::LogCapture m_log;
    std::mutex m_mutex;
    Progress m_progress;
    std::vector<std::thread::id> m_threads;
};

TEST_F(GZipFileTest, CompressWritesGzipThatGzipReadsBackAndReportsEachBlock) {
    const std::string text = SampleText(10'000);
    Write("in.txt", text);
    // The old content is longer than the result: if its tail stayed, the file would still have
    // 50'000 bytes and the size check below would fail.
    Write("out.gz", std::string(50'000, 'x'));  // an existing output is replaced, not overwritten in part
    GZipFile::Compress(Path("in.txt"), Path("out.gz"), Recorder());

    // The second number is a running total of input read: 4096, 8192, then 10'000 after a last
    // block of 1808 bytes, and once more 10'000 as the closing report.
    EXPECT_EQ(m_progress, (Progress{{10'000, 4096}, {10'000, 8192}, {10'000, 10'000}, {10'000, 10'000}}));
    for (std::thread::id thread : m_threads) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_LT(fs::file_size(File("out.gz")), 10'000u);
    ASSERT_TRUE(SystemGzip("-dc out.gz > back.txt"));
    EXPECT_EQ(Read("back.txt"), text);
}

TEST_F(GZipFileTest, AnEmptyFileCompressesToValidGzipReportingOnlyTheFinalCall) {
    Write("empty", "");
    GZipFile::Compress(Path("empty"), Path("empty.gz"), Recorder());
    // No block is read from an empty input, so only the closing report is left.
    EXPECT_EQ(m_progress, (Progress{{0, 0}}));
    ASSERT_TRUE(SystemGzip("-t empty.gz"));
    ASSERT_TRUE(SystemGzip("-dc empty.gz > back"));
    EXPECT_TRUE(fs::exists(File("back")));
    EXPECT_EQ(fs::file_size(File("back")), 0u);
}

TEST_F(GZipFileTest, DeCompressReadsWhatGzipMadeAndReportsDecompressedBytes) {
    const std::string text = SampleText(10'000);
    Write("in.txt", text);
    ASSERT_TRUE(SystemGzip("-c in.txt > in.gz"));
    // When decompressing, the first number of a report is the size of the gzip file while the
    // second counts decompressed bytes, so the second can pass the first before the closing report
    // makes them equal.
    const auto gzSize = static_cast<std::int64_t>(fs::file_size(File("in.gz")));
    Write("out.txt", std::string(20'000, 'x'));

    GZipFile::DeCompress(Path("in.gz"), Path("out.txt"), Recorder());
    EXPECT_EQ(Read("out.txt"), text);
    EXPECT_EQ(m_progress, (Progress{{gzSize, 4096}, {gzSize, 8192}, {gzSize, 10'000}, {gzSize, gzSize}}));

    // Without a callback the job runs the same.
    GZipFile::DeCompress(Path("in.gz"), Path("quiet.txt"), nullptr);
    EXPECT_EQ(Read("quiet.txt"), text);
}

TEST_F(GZipFileTest, DeCompressTakesEveryMemberOfAMultiMemberFileAndRoundTripsItsOwnOutput) {
    Write("a", SampleText(5000));
    Write("b", "second member");
    // The helper puts the program's path before the first command only, so the second one names it
    // itself. `>>` appends a second complete gzip member to the same file.
    ASSERT_TRUE(SystemGzip("-c a > both.gz && /bin/gzip -c b >> both.gz"));
    GZipFile::DeCompress(Path("both.gz"), Path("both"), nullptr);
    // Stopping at the end of the first member would give 5000 bytes instead of 5013.
    EXPECT_EQ(Read("both"), SampleText(5000) + "second member");

    GZipFile::Compress(Path("both"), Path("again.gz"), nullptr);
    GZipFile::DeCompress(Path("again.gz"), Path("again"), nullptr);
    EXPECT_EQ(Read("again"), Read("both"));
}

TEST_F(GZipFileTest, FailuresOfTheDirectFormsReachTheCaller) {
    Write("plain.txt", "this is no gzip data at all");
    Write("in.txt", SampleText(10'000));
    ASSERT_TRUE(SystemGzip("-c in.txt > whole.gz"));
    const std::string whole = Read("whole.gz");
    // The first half keeps the gzip header but loses the end of the data and the trailer, so the
    // input stops in the middle of the stream.
    Write("half.gz", whole.substr(0, whole.size() / 2));
    Write("empty.gz", "");

    // Each of the `messageHolds` parts must occur somewhere in the exception's text; the rest of
    // the wording is free.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> messageHolds;
    };
    const Case cases[] = {
        {"compress a missing input",
         [&] { GZipFile::Compress(Path("missing"), Path("out1"), Recorder()); },
         {"cannot open", Path("missing"), "No such file"}},
        {"decompress a missing input",
         [&] { GZipFile::DeCompress(Path("missing"), Path("out2"), Recorder()); },
         {"cannot open", Path("missing")}},
        {"an output that cannot be created",
         [&] { GZipFile::Compress(Path("in.txt"), Path("no/such/dir/out"), nullptr); },
         {"cannot open", Path("no/such/dir/out"), "for writing"}},
        {"damaged gzip data",
         [&] { GZipFile::DeCompress(Path("plain.txt"), Path("out3"), nullptr); },
         {"damaged gzip data", Path("plain.txt")}},
        {"truncated gzip data",
         [&] { GZipFile::DeCompress(Path("half.gz"), Path("out4"), nullptr); },
         {"truncated", Path("half.gz")}},
        {"an empty file to decompress",
         [&] { GZipFile::DeCompress(Path("empty.gz"), Path("out5"), nullptr); },
         {"truncated", Path("empty.gz")}},
    };
    for (const Case& c : cases) {
        // This text holds none of the expected parts, so a call that throws nothing fails the
        // checks below and says why.
        std::string message = "(nothing thrown)";
        try {
            c.call();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        for (const std::string& part : c.messageHolds)
            EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
    // A missing input creates no output and reports nothing.
    EXPECT_FALSE(fs::exists(File("out1")));
    EXPECT_FALSE(fs::exists(File("out2")));
    EXPECT_TRUE(m_progress.empty());
}

TEST_F(GZipFileTest, AsyncJobsRunOnTheirOwnThreadAndWaitReturnsWhenTheOutputIsComplete) {
    const std::string text = SampleText(10'000);
    Write("in.txt", text);
    GZipFile::Job compress = GZipFile::CompressAsync(Path("in.txt"), Path("out.gz"), Recorder());
    compress.Wait();
    EXPECT_TRUE(compress.Finished());
    ASSERT_TRUE(SystemGzip("-dc out.gz > back.txt"));
    EXPECT_EQ(Read("back.txt"), text);
    // Stops the test before back() could be called on an empty vector, and ensures that the thread
    // loop below has something to check.
    ASSERT_EQ(m_progress.size(), 4u);
    EXPECT_EQ(m_progress.back(), (std::pair<std::int64_t, std::int64_t>(10'000, 10'000)));
    for (std::thread::id thread : m_threads) EXPECT_NE(thread, std::this_thread::get_id());

    GZipFile::Job decompress = GZipFile::DeCompressAsync(Path("out.gz"), Path("again.txt"), nullptr);
    decompress.Wait();
    EXPECT_EQ(Read("again.txt"), text);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Warn), 0) << m_log.Text();
}

TEST_F(GZipFileTest, FinishedAsksWithoutBlockingAndDestroyingAJobWaitsForIt) {
    Write("in.txt", SampleText(100));
    std::promise<void> release;
    // A shared future can be copied into the delegate and waited on by both of its reports.
    std::shared_future<void> released = release.get_future().share();
    GZipFile::Job job = GZipFile::CompressAsync(Path("in.txt"), Path("out.gz"),
                                                [released](std::int64_t, std::int64_t) { released.wait(); });
    // The job cannot end before the release, so this holds however the threads are scheduled. It
    // must stay an EXPECT: leaving the test here would destroy the job, which waits for a release
    // that would never come.
    EXPECT_FALSE(job.Finished());
    release.set_value();
    job.Wait();
    EXPECT_TRUE(job.Finished());
    EXPECT_TRUE(GZipFile::Job().Finished()) << "a job that never started has nothing to wait for";

    std::atomic<int> reports = 0;
    {
        GZipFile::Job slow = GZipFile::CompressAsync(Path("in.txt"), Path("slow.gz"), [&](std::int64_t, std::int64_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++reports;
        });
    }
    // 100 bytes make one block report and the closing one. The 30 ms pause in each would leave the
    // count short if the handle did not wait.
    EXPECT_EQ(reports.load(), 2) << "the handle's end waited for both reports";
}

TEST_F(GZipFileTest, AsyncFailuresAreLoggedOnTheJobsThreadAndNothingEscapes) {
    GZipFile::Job missing = GZipFile::DeCompressAsync(Path("missing.gz"), Path("out"), Recorder());
    missing.Wait();
    EXPECT_TRUE(missing.Finished());
    EXPECT_TRUE(m_log.HasLine({"The gzip decompression of", Path("missing.gz"), Path("out"), "threw", "cannot open"},
                              eng::LogLevel::Error))
        << m_log.Text();
    EXPECT_FALSE(fs::exists(File("out")));
    EXPECT_TRUE(m_progress.empty());

    Write("in.txt", SampleText(10'000));
    // A logic_error is no runtime_error, so the job has to catch more than the type its own
    // failures use.
    GZipFile::Job throwing = GZipFile::CompressAsync(Path("in.txt"), Path("out.gz"), [](std::int64_t, std::int64_t) {
        throw std::logic_error("the callback broke");
    });
    throwing.Wait();
    EXPECT_TRUE(m_log.HasLine({"The gzip compression of", Path("in.txt"), "the callback broke"}, eng::LogLevel::Error))
        << m_log.Text();
}

}  // namespace
}  // namespace sdk_test
