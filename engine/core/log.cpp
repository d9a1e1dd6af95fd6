/*
 * Filters each message by level, prints it to stderr and then runs the sinks on the calling
 * thread. One process-wide state holds the level, the console switch and the sinks, while a
 * per-thread depth counter limits sinks that log in turn. A LogCapture is itself such a sink: it
 * stores lines under its own mutex and puts the earlier console setting back when destroyed.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// How deep a message logged from inside a sink may still reach the sinks (see log.h).
constexpr int kMaxSinkNesting = 1;
// Per thread, so a sink busy on one thread does not keep another thread's messages from the sinks.
thread_local int s_sinkDepth = 0;

struct LogState {
    std::mutex mutex;  // guards console; never held while a sink runs
    std::atomic<LogLevel> level{LogLevel::Info};
    bool console = true;
    Signal<LogLevel, std::string_view> sinks{"A log sink"};

    // The match is exact: an unset variable or a value such as "DEBUG" leaves the level at Info.
    LogState() {
        if (const char* env = std::getenv("PARKOUR_LOG")) {
            std::string_view v(env);
            if (v == "debug") level = LogLevel::Debug;
            else if (v == "info") level = LogLevel::Info;
            else if (v == "warn") level = LogLevel::Warn;
            else if (v == "error") level = LogLevel::Error;
            else if (v == "off") level = LogLevel::Off;
        }
    }
};

// Built on first use, so logging works even during another file's static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        default: return "";
    }
}

bool ConsoleEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.console;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level < s.level.load(std::memory_order_relaxed)) return;
    const bool toSinks = s_sinkDepth <= kMaxSinkNesting;
    // A message held back from the sinks (depth 2) is printed even with the console off, or it
    // would vanish.
    if (!toSinks || ConsoleEnabled()) {
        // The precision bounds the read, since a string_view need not end in NUL.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (!toSinks) return;
    ++s_sinkDepth;
    s.sinks.Emit(level, message);
    --s_sinkDepth;
}

void Log::SetLevel(LogLevel level) {
    State().level.store(level, std::memory_order_relaxed);
}

LogLevel Log::Level() {
    return State().level.load(std::memory_order_relaxed);
}

Connection Log::AddSink(Sink sink) {
    return State().sinks.Connect(std::move(sink));
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture(LogLevel minimum, bool quiet) {
    // Read before the console is silenced, or the destructor would restore the silenced state.
    m_wasConsole = ConsoleEnabled();
    if (quiet) Log::SetConsole(false);
    m_sink = Log::AddSink([this, minimum](LogLevel level, std::string_view text) {
        if (level < minimum) return;
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(text)});
        m_text.append(text).push_back('\n');
    });
}

LogCapture::~LogCapture() {
    // First, so that no sink call on another thread still reaches the lines once they go.
    m_sink.Disconnect();
    Log::SetConsole(m_wasConsole);
}

std::string LogCapture::Text() const {
    std::lock_guard lock(m_mutex);
    return m_text;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(m_mutex);
    for (const Line& line : m_lines) {
        // Each message is searched separately, so text spanning two messages does not match.
        if (line.level >= level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Line& line : m_lines) n += line.level == level;
    return n;
}

}  // namespace eng
