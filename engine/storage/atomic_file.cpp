/*
 * Replaces a file by writing a temporary beside it and renaming that over the target, and clears
 * away temporaries that were never renamed. Both jobs rely on the temporary's name: a prefix from
 * the target's name, then the process id, then a counter. A mutex-guarded set of paths records
 * what this process is writing, so cleanup can tell its own live temporaries from abandoned ones.
 * For other processes it goes by the file's age.
 */
#include "engine/storage/atomic_file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <system_error>

namespace eng {

namespace {

// Writer and cleanup both build on this prefix, so they must keep sharing it. For "a.json" it is
// ".a.json.tmp-".
std::string TemporaryPrefix(const std::filesystem::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write() may take only part of the data, so the loop continues from where it stopped. A
        // signal arriving before any byte was written is retried; on other errors errno is left
        // for the caller's message.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// This process's temporaries being written right now, so a cleanup on another thread leaves them alone.
class TemporariesInFlight {
public:
    void Add(const std::filesystem::path& temporary) {
        std::lock_guard lock(m_mutex);
        m_paths.insert(temporary.string());
    }
    void Remove(const std::filesystem::path& temporary) {
        std::lock_guard lock(m_mutex);
        m_paths.erase(temporary.string());
    }
    bool Contains(const std::filesystem::path& temporary) {
        std::lock_guard lock(m_mutex);
        return m_paths.contains(temporary.string());
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_paths;
};

TemporariesInFlight& InFlight() {
    static TemporariesInFlight s_inFlight;
    return s_inFlight;
}

bool IsLeftBehind(const std::filesystem::directory_entry& entry, std::string_view ownPrefix) {
    const std::string name = entry.path().filename().string();
    // Age does not count for names with this process's id. One that is not in flight came from an
    // earlier process with the same id, or could not be removed, and no thread here is writing it.
    if (name.starts_with(ownPrefix)) return !InFlight().Contains(entry.path());
    std::error_code ec;
    const auto modified = entry.last_write_time(ec);
    // With no readable time the age is unknown, so the file stays.
    if (ec) return false;
    return std::filesystem::file_time_type::clock::now() - modified >= kStaleTemporaryAge;
}

bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = fmt::format("Can not write '{}': {}", file.string(), reason);
        return false;
    };
    // A path ending in a slash, such as "saves/", has an empty file name.
    if (file.filename().empty()) return fail("the path names no file");
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return fail(fmt::format("can not create directory '{}': {}", directory.string(), ec.message()));

    // The process id separates processes and the counter separates threads and repeated writes:
    // process 812 makes ".a.json.tmp-812-0", then ".a.json.tmp-812-1".
    static std::atomic<unsigned> s_counter{0};
    const std::filesystem::path temporary =
        directory / fmt::format("{}{}-{}", TemporaryPrefix(file), ::getpid(), s_counter.fetch_add(1));
    // Registered before the file exists; the other way round, a cleanup on another thread could
    // find it unregistered and delete it.
    InFlight().Add(temporary);
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        InFlight().Remove(temporary);
        return fail(fmt::format("can not create temporary '{}': {}", temporary.string(), ErrnoText(errno)));
    }

    std::string reason;
    if (!WriteAll(fd, content)) {
        reason = fmt::format("writing the temporary failed: {}", ErrnoText(errno));
    } else if (::fsync(fd) != 0) {
        reason = fmt::format("syncing the temporary failed: {}", ErrnoText(errno));
    }
    // Closes even after a failure, but keeps the first reason, which is the one that explains it.
    if (::close(fd) != 0 && reason.empty()) reason = fmt::format("closing the temporary failed: {}", ErrnoText(errno));
    // Both names are in one directory, so the rename does not have to cross file systems.
    if (reason.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        reason = fmt::format("renaming the temporary over it failed: {}", ErrnoText(errno));
    }
    if (!reason.empty()) ::unlink(temporary.c_str());
    // Unregistered only after the rename or unlink, while the temporary's name is no longer
    // needed.
    InFlight().Remove(temporary);
    if (!reason.empty()) return fail(reason);
    // The new content is in place; only its survival of a power cut is in doubt, so warn rather than fail.
    if (!SyncDirectory(directory)) {
        Log::Warn("Wrote '{}' but could not sync its directory: {}", file.string(), ErrnoText(errno));
    }
    return true;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    // The same expression as in WriteFileAtomically: the in-flight check compares paths as text,
    // so both sides must form them alike.
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = TemporaryPrefix(file);
    const std::string ownPrefix = fmt::format("{}{}-", prefix, ::getpid());
    int removed = 0;
    std::error_code ec;
    const std::filesystem::directory_iterator end;
    // A directory that is missing or can not be read sets `ec`, so the loop does not run and the
    // answer is 0.
    for (auto it = std::filesystem::directory_iterator(directory, ec); !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(prefix) || !IsLeftBehind(*it, ownPrefix)) continue;
        std::error_code removeError;
        // Counts only files this call deleted; one already gone, or refused, is passed over.
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace eng
