#pragma once
// Levelled logging for every layer. Messages go to stderr (Warn and Error also count towards the error total
// that tests and the start-up check read) and to any extra sinks, such as a test's capture.
//
// Any thread may log. The console line is written first, then the sinks run on the logging thread with no lock
// held, so a sink may log too: a message logged from inside a sink reaches the sinks once more, and one logged
// while that nested message is being handed out goes to stderr only, so a sink that always logs (or always
// throws, which is logged) cannot loop.
#include "engine/core/signal.h"

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Warn, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Emit(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // Messages below this level are dropped (default Info; PARKOUR_LOG=debug|info|warn|error|off overrides).
    static void SetLevel(LogLevel level);
    static LogLevel Level();

    // Adds a sink that sees every message that passes the level, until the connection goes. A sink runs on
    // the thread that logged (see above); dropping its connection waits for a call under way on another thread.
    static Connection AddSink(Sink sink);
    // When false, messages reach only the sinks (tests keep their output quiet this way).
    static void SetConsole(bool enabled);

private:
    template <typename... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (level < Level()) return;
        Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

// Collects log lines while alive; for tests that check what was reported. Lines logged on other threads are
// collected too.
class LogCapture {
public:
    explicit LogCapture(LogLevel minimum = LogLevel::Debug, bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some captured line at or above `level` contains `text`.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Debug) const;
    int Count(LogLevel level) const;
    std::string Text() const;

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    mutable std::mutex m_mutex;  // guards m_lines and m_text, which the sink fills from any thread
    std::vector<Line> m_lines;
    std::string m_text;
    Connection m_sink;
    bool m_wasConsole = true;
};

}  // namespace eng
