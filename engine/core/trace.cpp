#include "engine/core/trace.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct TraceState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;  // of the file last opened
    std::string writeFailure;    // why that file stopped being written; empty while all is well
    Signal<const std::string&> listeners{"trace: a listener"};
};

TraceState& State() {
    static TraceState state;
    return state;
}

// True while a file is open or a listener is registered; lets Write return before building anything.
std::atomic<bool> s_active{false};

// Caller holds the mutex. A connection dropped meanwhile leaves s_active set until the next Write notices.
void UpdateActive(const TraceState& s) {
    s_active.store(s.file != nullptr || !s.listeners.Empty(), std::memory_order_relaxed);
}

// Caller holds the mutex. Returns the failure to log (outside the lock), if this close lost lines.
std::string CloseLocked(TraceState& s) {
    std::string failure;
    if (s.file && std::fclose(s.file) != 0 && s.writeFailure.empty()) {
        failure = s.writeFailure = fmt::format("cannot write trace file {}: {}", s.path.string(), std::strerror(errno));
    }
    s.file = nullptr;
    return failure;
}

// Caller holds the mutex: the file lost a line, so it is closed and the reason kept. Returns it for the log.
std::string FailWriteLocked(TraceState& s, int error) {
    s.writeFailure =
        fmt::format("cannot write trace file {}: {}; the trace stops here", s.path.string(), std::strerror(error));
    std::fclose(s.file);
    s.file = nullptr;
    UpdateActive(s);
    return s.writeFailure;
}

}  // namespace

bool Trace::Open(const std::filesystem::path& file, std::string* error) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    s.path = file;
    s.writeFailure.clear();
    s.file = std::fopen(file.c_str(), "w");
    UpdateActive(s);
    if (!s.file) {
        if (error) *error = fmt::format("cannot open trace file {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    return true;
}

void Trace::Close() {
    TraceState& s = State();
    std::string failure;
    {
        std::lock_guard lock(s.mutex);
        failure = CloseLocked(s);
        UpdateActive(s);
    }
    if (!failure.empty()) Log::Error("{}", failure);
}

std::string Trace::WriteFailure() {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.writeFailure;
}

bool Trace::IsOpen() {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

void Trace::Write(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!s_active.load(std::memory_order_relaxed)) return;

    nlohmann::ordered_json line;
    line["frame"] = Time::FrameCount();
    line["event"] = event;
    for (const TraceField& field : fields) {
        assert(field.key != "frame" && field.key != "event" && "Trace: a field may not replace frame or event");
        std::visit([&](const auto& value) { line[std::string(field.key)] = value; }, field.value);
    }
    // Replacing bad UTF-8 keeps a name from a broken file from costing the whole line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    TraceState& s = State();
    std::string failure;
    bool fileOpen;
    {
        std::lock_guard lock(s.mutex);
        if (s.file &&
            (std::fputs(text.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0)) {
            failure = FailWriteLocked(s, errno);
        }
        fileOpen = s.file != nullptr;
    }
    if (!failure.empty()) Log::Error("{}", failure);
    // The signal calls its listeners outside every lock, so that a listener may write to the trace too.
    s.listeners.EmitFrom([event] { return fmt::format("trace: a listener of a {} line", event); }, text);
    if (!fileOpen) {
        std::lock_guard lock(s.mutex);
        UpdateActive(s);
    }
}

Connection Trace::AddListener(Listener listener) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    Connection connection = s.listeners.Connect(std::move(listener));
    UpdateActive(s);
    return connection;
}

void Trace::Reset() {
    TraceState& s = State();
    {
        std::lock_guard lock(s.mutex);
        CloseLocked(s);
    }
    // Outside the lock: disconnecting waits for a listener still running, which may be writing to the trace.
    s.listeners.DisconnectAll();
    std::lock_guard lock(s.mutex);
    UpdateActive(s);
}

}  // namespace eng
