#pragma once
// GuardedCall: the one place where a dispatch point (a frame step, a listener, a callback, a timer, a click)
// runs code it does not own. Whatever the code throws is caught, logged with the context and swallowed, so one
// faulty listener never ends the frame or skips the listeners after it.
//
// The context is text ("The click of 'Canvas/Play'") or a callable returning a std::string; a callable is only
// run when the call threw, so a hot dispatch point pays nothing for a description that needs formatting.
//
// FailureOf is its sibling for code that hands a failure back to its caller (a decoder, a row parser) rather
// than logging it: it catches the same way and returns what was thrown as text.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
void LogGuardedFailure(std::string_view context, const std::exception* error) noexcept;

template <class Context>
void ReportGuardedFailure(const Context& context, const std::exception* error) noexcept {
    if constexpr (std::is_invocable_v<const Context&>) {
        std::string text;
        try {
            text = context();
        } catch (...) {
            // Describing the failure failed as well (out of memory): report it without the context.
            LogGuardedFailure("A guarded call", error);
            return;
        }
        LogGuardedFailure(text, error);
    } else {
        LogGuardedFailure(std::string_view(context), error);
    }
}
}  // namespace detail

// Runs `fn(args...)`. Returns false when it threw; the throw is logged as "<context> threw: <what>".
template <class Context, class F, class... Args>
bool GuardedCall(const Context& context, F&& fn, Args&&... args) noexcept {
    try {
        std::forward<F>(fn)(std::forward<Args>(args)...);
        return true;
    } catch (const std::exception& e) {
        detail::ReportGuardedFailure(context, &e);
    } catch (...) {
        detail::ReportGuardedFailure(context, nullptr);
    }
    return false;
}

// Runs `fn(args...)`. Returns nothing when it returned normally, else "threw: <what>" (or "threw an unknown
// exception"), to follow a subject: fmt::format("the decoder {}", *failure).
template <class F, class... Args>
std::optional<std::string> FailureOf(F&& fn, Args&&... args) {
    try {
        std::forward<F>(fn)(std::forward<Args>(args)...);
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    } catch (...) {
        return std::string("threw an unknown exception");
    }
}

}  // namespace eng
