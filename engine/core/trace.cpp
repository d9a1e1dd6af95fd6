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
    std::vector<std::pair<int, Trace::Listener>> listeners;
    int nextListener = 1;
};

TraceState& State() {
    static TraceState state;
    return state;
}

// True while a file is open or a listener is registered; lets Write return before building anything.
std::atomic<bool> s_active{false};

// Caller holds the mutex.
void UpdateActive(const TraceState& s) {
    s_active.store(s.file != nullptr || !s.listeners.empty(), std::memory_order_relaxed);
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
    std::vector<Listener> listeners;
    std::string failure;
    {
        std::lock_guard lock(s.mutex);
        if (s.file &&
            (std::fputs(text.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0)) {
            failure = FailWriteLocked(s, errno);
        }
        for (const auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    if (!failure.empty()) Log::Error("{}", failure);
    // Called outside the lock so that a listener may write to the trace too.
    for (const Listener& listener : listeners) {
        try {
            listener(text);
        } catch (const std::exception& e) {
            Log::Error("trace: a listener failed on a {} line: {}", event, e.what());
        } catch (...) {
            Log::Error("trace: a listener failed on a {} line", event);
        }
    }
}

int Trace::AddListener(Listener listener) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    UpdateActive(s);
    return id;
}

void Trace::RemoveListener(int id) {
    TraceState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
    UpdateActive(s);
}

}  // namespace eng
