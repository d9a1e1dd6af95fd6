#pragma once
// GuardedCall: the one place where a dispatch point (a frame step, a listener, a callback, a timer, a click)
// runs code it does not own. Whatever the code throws is caught, logged with the context and swallowed, so one
// faulty listener never ends the frame or skips the listeners after it.
#include <exception>
#include <string_view>
#include <utility>

namespace eng {

namespace detail {
void LogGuardedFailure(std::string_view context, const std::exception* error) noexcept;
}

// Runs `fn(args...)`. Returns false when it threw; the throw is logged as "<context> threw: <what>".
template <class F, class... Args>
bool GuardedCall(std::string_view context, F&& fn, Args&&... args) noexcept {
    try {
        std::forward<F>(fn)(std::forward<Args>(args)...);
        return true;
    } catch (const std::exception& e) {
        detail::LogGuardedFailure(context, &e);
    } catch (...) {
        detail::LogGuardedFailure(context, nullptr);
    }
    return false;
}

}  // namespace eng
