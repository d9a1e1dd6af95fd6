#pragma once
// GZipFile: gzip-compresses one file into another, or decompresses one, on the caller's thread or on a thread of
// its own, with an optional progress callback. FileChangeInfo is one such job: its two paths and its callback.
//
// Compression writes a standard gzip stream (RFC 1952, zlib's default level) of the whole input; decompression
// writes the whole content of a gzip input (every member of a multi-member file). The output is created or
// replaced; the input is opened first, so a missing input creates nothing. After a failure the output holds what
// was written so far.
//
// Progress: the data move in blocks of 4096 bytes. After each block written the callback gets (fileSize,
// processSize): fileSize is the length of the input file, processSize the bytes moved so far (compression: input
// bytes consumed; decompression: decompressed bytes written, which may exceed fileSize). When the output is
// complete it gets (fileSize, fileSize) once more; an empty input to compress reports only (0, 0). No callback:
// nothing is reported and the job runs the same.
//
// Threads: the callback runs on the thread that does the work, the caller's for Compress/DeCompress and the job's
// own for CompressAsync/DeCompressAsync; there it must not touch main-thread objects (scene objects, components)
// directly. Errors (a missing input, an output that cannot be created or written, damaged or truncated gzip data,
// a callback that throws) reach the caller of the direct forms as exceptions (std::runtime_error for the file and
// data errors). An asynchronous job catches every error on its own thread and logs it through eng::Log ("The gzip
// compression of 'IN' into 'OUT' threw: ..."); nothing reaches its caller and nothing ends the process.
//
// Lifetime of an asynchronous job: CompressAsync/DeCompressAsync return a Job that owns the thread. Job::Wait()
// blocks until the job has ended; Job::Finished() asks without blocking (a frame loop can poll it); destroying a
// running Job waits for it, so no thread outlives its handle, and so a callback's captures need only outlive the
// Job. A discarded Job therefore makes the call wait for the work: keep it for as long as the work may run.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace QOL::Compress::Info {

// Called with (fileSize, processSize), both in bytes.
using ProgressDelegate = std::function<void(std::int64_t fileSize, std::int64_t processSize)>;

struct FileChangeInfo {
    std::string inpath;                 // the file to read
    std::string outpath;                // the file to create or replace
    ProgressDelegate progressDelegate;  // empty: nothing is reported
};

}  // namespace QOL::Compress::Info

namespace QOL::Compress::GZip {

class GZipFile {
public:
    // The progress reporter the block copy reports to; made only when a callback is given.
    class CodeProgress {
    public:
        explicit CodeProgress(Info::ProgressDelegate progressDelegate);
        // The coder's own stream sizes; not reported.
        void SetProgress(std::int64_t inSize, std::int64_t outSize);
        // Passes both values to the callback unchanged.
        void SetProgressPercent(std::int64_t fileSize, std::int64_t processSize);

    private:
        Info::ProgressDelegate m_ProgressDelegate;
    };

    // An asynchronous job's handle (see the header comment). Movable; moving a handle onto a running one waits
    // for the one it replaces. A default-made Job has no thread and reads as finished.
    class Job {
    public:
        Job() = default;
        // Blocks until the job has ended; returns at once when it has (or when there is none). Call it on the
        // thread that owns the handle, never from the job's own callback.
        void Wait();
        bool Finished() const;

    private:
        friend class GZipFile;
        std::shared_ptr<const std::atomic<bool>> m_finished;
        std::jthread m_thread;
    };

    // On the caller's thread; returns when the output is complete, throws on failure.
    static void Compress(const std::string& inpath, const std::string& outpath, Info::ProgressDelegate progress);
    static void DeCompress(const std::string& inpath, const std::string& outpath, Info::ProgressDelegate progress);

    // On a new thread; returns at once. A thread that cannot be started is logged like a failed job.
    [[nodiscard]] static Job CompressAsync(const std::string& inpath, const std::string& outpath,
                                           Info::ProgressDelegate progress);
    [[nodiscard]] static Job DeCompressAsync(const std::string& inpath, const std::string& outpath,
                                             Info::ProgressDelegate progress);

private:
    // The job runners, on whichever thread the job runs.
    static void Compress(const Info::FileChangeInfo& info);
    static void DeCompress(const Info::FileChangeInfo& info);
    static Job Start(const char* what, void (*runner)(const Info::FileChangeInfo&), Info::FileChangeInfo info);
};

}  // namespace QOL::Compress::GZip
