#pragma once
// The trace: notable events as JSON lines, one object per line that always starts with "frame" (Time::FrameCount)
// and "event", then the event's fields in the order given. Tests and tools read it to follow a run. Each line is
// flushed as it is written, so a crash keeps everything before it.
//
// Writing with no file open and no listener costs one atomic load. Any thread may write.
#include "engine/core/signal.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using TraceValue = std::variant<bool, std::int64_t, double, std::string>;

// One key and value of a trace line; integers, floats and text of any usual type convert implicitly
// (an unsigned number above the int64 range wraps).
struct TraceField {
    std::string_view key;  // must not be "frame" or "event"
    TraceValue value;

    // A bool picks this constructor over the integral template, which would match it as well.
    TraceField(std::string_view k, bool v) : key(k), value(v) {}
    template <std::integral T>
    TraceField(std::string_view k, T v) : key(k), value(static_cast<std::int64_t>(v)) {}
    template <std::floating_point T>
    TraceField(std::string_view k, T v) : key(k), value(static_cast<double>(v)) {}
    TraceField(std::string_view k, const char* v) : key(k), value(std::string(v)) {}
    TraceField(std::string_view k, std::string_view v) : key(k), value(std::string(v)) {}
    TraceField(std::string_view k, std::string v) : key(k), value(std::move(v)) {}
};

class Trace {
public:
    using Listener = std::function<void(const std::string& line)>;

    // Starts a new file (truncating it), closing any open one; false with a reason naming the file on failure.
    [[nodiscard]] static bool Open(const std::filesystem::path& file, std::string* error);
    static void Close();
    static bool IsOpen();
    // Why the file last opened stopped being written (a full disk, an I/O error), naming it; empty while every
    // line reached it. The first failed line is logged as an error and closes the file (listeners go on); a
    // program that asked for a trace should not end as a success after that. Cleared by Open.
    static std::string WriteFailure();

    static void Write(std::string_view event, std::initializer_list<TraceField> fields = {});

    // Listeners see every line (without its newline), file or not, until their connection goes; for tests and
    // in-process tools. A listener runs on the writing thread with no lock held and may write to the trace
    // itself; an exception from it is logged. Dropping the connection waits for a call under way on another
    // thread (see eng::Signal).
    static Connection AddListener(Listener listener);

    // Closes the file and disconnects every listener: the trace of a fresh program. Between runs only.
    static void Reset();
};

}  // namespace eng
