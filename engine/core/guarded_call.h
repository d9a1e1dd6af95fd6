#pragma once
// GuardedCall: the one place where a dispatch point (a frame step, a listener, a callback, a timer, a click)
// runs code it does not own. Whatever the code throws is caught, logged with the context and swallowed, so one
// faulty listener never ends the frame or skips the listeners after it.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
void LogGuardedFailure(std::string_view context, const std::exception* error) noexcept;
// The context is made by `describe(state)`, only now that there is a failure to report.
void LogGuardedFailure(std::string (*describe)(const void* state), const void* state,
                       const std::exception* error) noexcept;

template <class Report, class F, class... Args>
bool Guard(const Report& report, F&& fn, Args&&... args) noexcept {
    try {
        std::forward<F>(fn)(std::forward<Args>(args)...);
        return true;
    } catch (const std::exception& e) {
        report(&e);
    } catch (...) {
        report(nullptr);
    }
    return false;
}
}  // namespace detail

// Runs `fn(args...)`. Returns false when it threw; the throw is logged as "<context> threw: <what>".
template <class F, class... Args>
bool GuardedCall(std::string_view context, F&& fn, Args&&... args) noexcept {
    return detail::Guard([context](const std::exception* e) { detail::LogGuardedFailure(context, e); },
                         std::forward<F>(fn), std::forward<Args>(args)...);
}

// The same for dispatch points that run every frame, whose context costs a format to build: `describe()`
// returns the context and is called only when `fn` threw.
template <class Describe, class F, class... Args>
    requires std::is_invocable_r_v<std::string, const Describe&>
bool GuardedCall(const Describe& describe, F&& fn, Args&&... args) noexcept {
    return detail::Guard(
        [&describe](const std::exception* e) {
            detail::LogGuardedFailure([](const void* state) { return (*static_cast<const Describe*>(state))(); },
                                      &describe, e);
        },
        std::forward<F>(fn), std::forward<Args>(args)...);
}

}  // namespace eng
