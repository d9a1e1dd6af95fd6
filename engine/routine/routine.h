#pragma once
// Routines: C++20 coroutines that wait on game time, frames, other routines or completions, hosted on a
// component.
//
//   eng::Routine Blink(Light* light) {
//       while (true) { light->Toggle(); co_await eng::WaitForSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine runs synchronously up to its first wait when started. It stops when its host component is
// destroyed or its object deactivated, or when stopped by handle or by StopAllRoutines; its frame (with every
// local, and the frames of the routines it awaits) is destroyed then and never resumed again.
// Awaiting another routine (`co_await Other()`) runs it to completion first: whatever the awaited routine waits
// on, at any depth, keeps the awaiting one waiting too.
// Only the waits below, routines and completion tokens (engine/routine/completion.h) can be awaited; any other
// awaitable is refused at compile time, because the scheduler could not know when to resume it and a handle kept
// by an outside object would outlive the routine. Work that finishes outside the frame comes in through a
// CompletionSource.
// An exception that leaves a routine is logged and ends that routine only; one that leaves an awaited routine
// comes out of the `co_await` in its parent.
#include "engine/routine/completion.h"
#include "engine/routine/routine_wait.h"

#include <cassert>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

// Resume once the scaled game time has advanced by `seconds` (at least one frame later).
struct WaitForSeconds {
    float seconds = 0;
};

// Resume in the next frame, at the routine step after the updates.
struct NextFrame {};

// Resume at the end of this frame, after rendering.
struct EndOfFrame {};

// Resume in the first frame, at the routine step, in which the condition holds; go on at once if it holds now.
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine;

namespace detail {

template <class A>
struct IsCompletion : std::false_type {};
template <class T>
struct IsCompletion<Completion<T>> : std::true_type {};

// What a routine may co_await.
template <class A>
concept RoutineAwaitable = std::same_as<A, WaitForSeconds> || std::same_as<A, NextFrame> ||
                           std::same_as<A, EndOfFrame> || std::same_as<A, WaitUntil> || std::same_as<A, Routine> ||
                           IsCompletion<A>::value;

inline void Park(RoutineWait* wait, std::coroutine_handle<> leaf, WaitKind kind) {
    assert(wait && "a routine runs only under a scheduler");
    wait->kind = kind;
    wait->leaf = leaf;
}

struct ParkAwaiter {
    RoutineWait* wait;
    WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> leaf) const {
        Park(wait, leaf, kind);
        wait->seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    RoutineWait* wait;
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> leaf) {
        Park(wait, leaf, WaitKind::Until);
        wait->condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct CompletionAwaiter {
    RoutineWait* wait;
    Completion<T> token;
    bool await_ready() const noexcept { return !token.Pending(); }
    void await_suspend(std::coroutine_handle<> leaf) const {
        Park(wait, leaf, WaitKind::Completion);
        wait->completion = token.State();
    }
    typename Completion<T>::Result await_resume() const { return token.Get(); }
};

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

private:
    // Awaiting a routine runs it until it finishes, then resumes the caller.
    struct ChildAwaiter {
        Handle child;
        detail::RoutineWait* wait;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept {
            child.promise().continuation = parent;
            child.promise().wait = wait;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };

public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr exception;
        // Where this routine parks: its started root's, set before it first runs.
        detail::RoutineWait* wait = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        detail::ParkAwaiter await_transform(WaitForSeconds w) const {
            return {wait, detail::WaitKind::Time, w.seconds};
        }
        detail::ParkAwaiter await_transform(NextFrame) const { return {wait, detail::WaitKind::NextFrame}; }
        detail::ParkAwaiter await_transform(EndOfFrame) const { return {wait, detail::WaitKind::EndOfFrame}; }
        detail::UntilAwaiter await_transform(WaitUntil w) const { return {wait, std::move(w.condition)}; }
        template <class T>
        detail::CompletionAwaiter<T> await_transform(Completion<T> token) const {
            return {wait, std::move(token)};
        }
        ChildAwaiter await_transform(const Routine& child) const { return {child.m_handle, wait}; }
        // Anything else is refused: a routine waits only on what its scheduler resumes (see the top of this file).
        template <class NotARoutineWait>
            requires(!detail::RoutineAwaitable<std::remove_cvref_t<NotARoutineWait>>)
        void await_transform(NotARoutineWait&&) = delete;  // not awaitable in a routine; wrap it in a completion
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = other.m_handle;
            other.m_handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    void Destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Identifies a started routine; stopping a finished or unknown one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace eng
