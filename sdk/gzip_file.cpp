/*
 * Streams a file through zlib in fixed blocks, so memory use does not grow with the file. The
 * public forms pack their arguments into a FileChangeInfo and end in one of two runners, called
 * directly or through Start on a new thread. A runner opens its files with JobFiles, drives a
 * ZStream and calls Finish last, which closes the output before the final report. Failures travel
 * as exceptions, while the File and ZStream destructors release what was opened.
 */
#include "sdk/gzip_file.h"

#include "engine/core/guarded_call.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace QOL::Compress::GZip {
namespace {

using Info::FileChangeInfo;

constexpr std::size_t kBlockSize = 4096;
constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip header and trailer instead of zlib's
constexpr int kMemoryLevel = 8;           // zlib's default

using Block = std::array<unsigned char, kBlockSize>;

// Reads errno, so it must run before another library call can overwrite it.
std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// A file opened by the job, closed on every path out of it.
class File {
public:
    File(const std::string& path, const char* mode, const char* purpose) : m_path(path) {
        m_file = std::fopen(path.c_str(), mode);
        // A throw here skips the destructor, which is fine because no file is open yet.
        if (!m_file) throw std::runtime_error(fmt::format("cannot open '{}' {}: {}", path, purpose, ErrnoText()));
    }
    // Leaves errors unreported, since a destructor must not throw; the success path goes through
    // Close, after which m_file is null.
    ~File() {
        if (m_file) std::fclose(m_file);
    }
    // A copy would close the same handle twice.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::int64_t Size() const {
        struct stat status {};
        // Asks the open handle rather than the path, so the size belongs to the file being read.
        if (::fstat(::fileno(m_file), &status) != 0) {
            throw std::runtime_error(fmt::format("cannot read the size of '{}': {}", m_path, ErrnoText()));
        }
        return static_cast<std::int64_t>(status.st_size);
    }
    // Up to one block; fewer bytes only at the end of the file.
    std::size_t Read(Block& block) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), m_file);
        // A short count from fread can mean the end or an error, and ferror tells them apart.
        if (std::ferror(m_file)) throw std::runtime_error(fmt::format("cannot read '{}': {}", m_path, ErrnoText()));
        return count;
    }
    void Write(const unsigned char* data, std::size_t size) {
        if (size != 0 && std::fwrite(data, 1, size, m_file) != size) {
            throw std::runtime_error(fmt::format("cannot write '{}': {}", m_path, ErrnoText()));
        }
    }
    // Flushes and closes, so a failed last write (a full disk) is an error rather than a short file.
    void Close() {
        // The member is cleared first because fclose gives up the handle even when it fails, and
        // the destructor must not close it again.
        std::FILE* file = std::exchange(m_file, nullptr);
        if (std::fclose(file) != 0) throw std::runtime_error(fmt::format("cannot write '{}': {}", m_path, ErrnoText()));
    }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
};

// A zlib stream, ended on every path.
class ZStream {
public:
    enum class Kind { Deflate, Inflate };
    explicit ZStream(Kind kind) : m_kind(kind) {
        const int result = kind == Kind::Deflate ? deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                                                                kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY)
                                                 : inflateInit2(&m_stream, kGzipWindowBits);
        // A throw here skips the destructor, so no end call runs on a stream that did not start.
        if (result != Z_OK) throw std::runtime_error(fmt::format("zlib could not start: {}", zError(result)));
    }
    ~ZStream() { m_kind == Kind::Deflate ? deflateEnd(&m_stream) : inflateEnd(&m_stream); }
    // zlib's internal state points back at its z_stream, so the object must stay at one address.
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    z_stream* operator->() { return &m_stream; }
    z_stream* Get() { return &m_stream; }

private:
    // Zeroed before the init call: null allocator fields make zlib use its own default ones, and
    // inflate's set-up also reads the input fields.
    z_stream m_stream{};
    Kind m_kind;
};

// Runs deflate over the pending input (or finishes the stream) and writes all it produces.
void Deflate(ZStream& stream, int flush, File& out) {
    Block block;
    int result = Z_OK;
    // A full block may mean that more output is waiting, so deflate runs again until it leaves
    // room. If the output ended exactly at 4096 bytes, the extra call yields nothing and may
    // return Z_BUF_ERROR, which is harmless here. With Z_FINISH the loop also goes on until the
    // trailer is out.
    do {
        stream->next_out = block.data();
        stream->avail_out = static_cast<uInt>(block.size());
        result = deflate(stream.Get(), flush);
        if (result == Z_STREAM_ERROR) throw std::runtime_error("zlib's compressor failed");
        out.Write(block.data(), block.size() - stream->avail_out);
    } while (stream->avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
}

// What both job runners start with: the progress reporter (only when a callback is given), the input opened
// first, so a missing input creates no output, and the output created or replaced.
class JobFiles {
public:
    explicit JobFiles(const FileChangeInfo& info)
        : m_in(info.inpath, "rb", "for reading"), m_fileSize(m_in.Size()), m_out(info.outpath, "wb", "for writing") {
        if (info.progressDelegate) m_progress.emplace(info.progressDelegate);
    }

    File& In() { return m_in; }
    File& Out() { return m_out; }
    void Report(std::int64_t processSize) {
        if (m_progress) m_progress->SetProgressPercent(m_fileSize, processSize);
    }
    // Closes the output and reports the end.
    void Finish() {
        m_out.Close();
        Report(m_fileSize);
    }

private:
    // Members are initialised in this order, whatever the initialiser list says: moving m_out up
    // would create the output before the input is known to open.
    File m_in;
    std::int64_t m_fileSize;
    File m_out;
    std::optional<GZipFile::CodeProgress> m_progress;
};

}  // namespace

GZipFile::CodeProgress::CodeProgress(Info::ProgressDelegate progressDelegate)
    : m_ProgressDelegate(std::move(progressDelegate)) {}

void GZipFile::CodeProgress::SetProgress(std::int64_t, std::int64_t) {}

void GZipFile::CodeProgress::SetProgressPercent(std::int64_t fileSize, std::int64_t processSize) {
    if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
}

void GZipFile::Job::Wait() {
    // Joining a thread that is absent or already joined would throw, hence the check.
    if (m_thread.joinable()) m_thread.join();
}

bool GZipFile::Job::Finished() const {
    // A handle without a flag has no job. The acquire load pairs with the release store in Start,
    // so whoever reads true also sees what the job wrote before it.
    return !m_finished || m_finished->load(std::memory_order_acquire);
}

void GZipFile::Compress(const std::string& inpath, const std::string& outpath, Info::ProgressDelegate progress) {
    Compress(FileChangeInfo{inpath, outpath, std::move(progress)});
}

void GZipFile::DeCompress(const std::string& inpath, const std::string& outpath, Info::ProgressDelegate progress) {
    DeCompress(FileChangeInfo{inpath, outpath, std::move(progress)});
}

GZipFile::Job GZipFile::CompressAsync(const std::string& inpath, const std::string& outpath,
                                      Info::ProgressDelegate progress) {
    // The type of Start's runner parameter picks the overload that takes a FileChangeInfo.
    return Start("compression", &GZipFile::Compress, FileChangeInfo{inpath, outpath, std::move(progress)});
}

GZipFile::Job GZipFile::DeCompressAsync(const std::string& inpath, const std::string& outpath,
                                        Info::ProgressDelegate progress) {
    return Start("decompression", &GZipFile::DeCompress, FileChangeInfo{inpath, outpath, std::move(progress)});
}

GZipFile::Job GZipFile::Start(const char* what, void (*runner)(const FileChangeInfo&), FileChangeInfo info) {
    const std::string context = fmt::format("The gzip {} of '{}' into '{}'", what, info.inpath, info.outpath);
    // The flag is shared, not a member of Job, because the handle may be moved while the thread
    // still writes to it.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Job job;
    job.m_finished = finished;
    // This outer guard covers the creation of the thread; the one inside covers the work, since an
    // exception leaving a thread's function would end the process.
    const bool started = eng::GuardedCall(context, [&] {
        job.m_thread = std::jthread([runner, info = std::move(info), finished, context] {
            eng::GuardedCall(context, runner, info);
            // Set after success and failure alike, so true means ended, not succeeded.
            finished->store(true, std::memory_order_release);
        });
    });
    // No thread will set the flag in this case, and a caller polling Finished would wait forever.
    if (!started) finished->store(true, std::memory_order_release);
    return job;
}

void GZipFile::Compress(const FileChangeInfo& info) {
    JobFiles files(info);
    ZStream stream(ZStream::Kind::Deflate);

    Block block;
    std::int64_t consumed = 0;
    // A read of 0 bytes ends the loop. An input of 10000 bytes arrives as 4096, 4096 and 1808,
    // reporting 4096, 8192 and 10000, and Finish then reports 10000 again.
    while (const std::size_t count = files.In().Read(block)) {
        stream->next_in = block.data();
        stream->avail_in = static_cast<uInt>(count);
        // Returns once the whole block is consumed, so the next read may overwrite it.
        Deflate(stream, Z_NO_FLUSH, files.Out());
        consumed += static_cast<std::int64_t>(count);
        files.Report(consumed);
    }
    // Writes out what zlib still holds, then the trailer. For an empty input this call alone
    // produces a valid gzip stream.
    Deflate(stream, Z_FINISH, files.Out());
    files.Finish();
}

void GZipFile::DeCompress(const FileChangeInfo& info) {
    JobFiles files(info);
    ZStream stream(ZStream::Kind::Inflate);

    Block input;
    Block output;
    std::size_t filled = 0;  // bytes of `output` not yet written
    std::int64_t written = 0;
    bool inputEnded = false;
    bool memberEnded = false;
    // Runs for full blocks and for the last partial one; resetting `filled` makes the next inflate
    // start at the front of the block again.
    const auto writeBlock = [&] {
        files.Out().Write(output.data(), filled);
        written += static_cast<std::int64_t>(filled);
        filled = 0;
        files.Report(written);
    };
    for (;;) {
        // Refills only when zlib has used every byte, because the read overwrites the block that
        // next_in points into. A read of 0 bytes marks the end of the input.
        if (stream->avail_in == 0 && !inputEnded) {
            stream->next_in = input.data();
            stream->avail_in = static_cast<uInt>(files.In().Read(input));
            inputEnded = stream->avail_in == 0;
        }
        // The job may end only between members. The reset keeps next_in and avail_in, so bytes
        // already read beyond a trailer begin the next member; if they are not a gzip header,
        // inflate reports damaged data.
        if (memberEnded) {
            if (stream->avail_in == 0 && inputEnded) break;
            if (stream->avail_in == 0) continue;
            // More bytes after a member's trailer: the next member of the same file.
            inflateReset(stream.Get());
            memberEnded = false;
        }
        stream->next_out = output.data() + filled;
        // Never 0, because a full block is written at the end of each round. An inflate call
        // without progress therefore points to missing input, not to missing room; an empty input
        // file ends that way too.
        stream->avail_out = static_cast<uInt>(output.size() - filled);
        const int result = inflate(stream.Get(), Z_NO_FLUSH);
        filled = output.size() - stream->avail_out;
        if (result == Z_STREAM_END) {
            memberEnded = true;
        } else if (result == Z_BUF_ERROR) {
            // No progress possible: only when the input is used up in the middle of a member.
            if (inputEnded) throw std::runtime_error(fmt::format("'{}' is truncated gzip data", info.inpath));
        } else if (result != Z_OK) {
            // Decoded bytes still waiting in `output` are dropped by this throw. zlib does not set
            // msg for every error, hence the fallback.
            throw std::runtime_error(
                fmt::format("'{}' is damaged gzip data: {}", info.inpath, stream->msg ? stream->msg : zError(result)));
        }
        if (filled == output.size()) writeBlock();
    }
    // Skipped when the content is an exact multiple of 4096, so no empty block is reported.
    if (filled != 0) writeBlock();
    files.Finish();
}

}  // namespace QOL::Compress::GZip
