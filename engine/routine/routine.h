#pragma once
// Routines: C++20 coroutines that wait on game time, frames or other routines, hosted on a component.
//
//   eng::Routine Blink(Light* light) {
//       while (true) { light->Toggle(); co_await eng::WaitForSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(light));
//
// A routine runs synchronously up to its first wait when started. It stops when its host component is
// destroyed or its object deactivated, or when stopped by handle or by StopAllRoutines; its frame (with every
// local) is destroyed then. Awaiting another routine (`co_await Other()`) runs it to completion first.
// An exception that leaves a routine is logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace eng {

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

    // Awaiting a routine runs it until it finishes, then resumes the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() const& noexcept { return {m_handle}; }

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

// Resume once the scaled game time has advanced by `seconds` (at least one frame later).
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resume in the next frame, at the routine step after the updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resume in the first frame, at the routine step, in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace eng
