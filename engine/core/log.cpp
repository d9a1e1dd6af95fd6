#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool console = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;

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

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.level) return;
        console = s.console;
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    if (console) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& sink : sinks) sink(level, message);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    return State().level;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSink++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

LogCapture::LogCapture(LogLevel minimum, bool quiet) {
    m_wasConsole = State().console;
    if (quiet) Log::SetConsole(false);
    m_sink = Log::AddSink([this, minimum](LogLevel level, std::string_view text) {
        if (level < minimum) return;
        m_lines.push_back({level, std::string(text)});
        m_text.append(text).push_back('\n');
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(m_sink);
    Log::SetConsole(m_wasConsole);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const Line& line : m_lines) {
        if (line.level >= level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::HasLine(std::initializer_list<std::string_view> facts, LogLevel level) const {
    for (const Line& line : m_lines) {
        if (line.level < level) continue;
        bool all = true;
        for (std::string_view fact : facts) all = all && line.text.find(fact) != std::string::npos;
        if (all) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : m_lines) n += line.level == level;
    return n;
}

}  // namespace eng
