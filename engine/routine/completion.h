#pragma once
// Completions: a result that some other subsystem (a network request, a message from the host) delivers later,
// and that routines wait for.
//
//   eng::CompletionSource<Reply> source;          // kept by the producer
//   eng::Completion<Reply> token = source.Token(); // handed to whoever waits
//   ...
//   std::optional<Reply> reply = co_await token;   // in a routine; empty when cancelled
//   ...
//   source.Complete(reply);                         // later, by the producer
//
// Contracts:
// - The first of Complete and Cancel wins; later calls do nothing and return false.
// - Completing never runs a waiting routine inside the producer's call: the routine resumes at the first frame
//   routine step that begins after the completion (a completion during a frame's updates resumes in that frame's
//   routine step; one during the routine step itself or later in the frame, in the next frame's).
// - Awaiting a token that has already finished does not suspend: the routine goes on at once with the result.
// - A source destroyed (or moved over) while pending cancels its token: waiters resume at the next routine step
//   with an empty result (`std::nullopt`, or `false` for Completion<void>). A default-made token reads as cancelled.
// - Tokens and sources share the result, so either side may outlive the other and the scheduler: completing a
//   token whose waiting routine was stopped touches nothing but that shared result.
// - Game thread only.
// - Several routines may await one token; each gets a copy of the value, so T must be copyable.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

enum class CompletionStatus { Pending, Completed, Cancelled };

namespace detail {

struct CompletionStateBase {
    CompletionStatus status = CompletionStatus::Pending;
};

template <class T>
struct CompletionState : CompletionStateBase {
    std::optional<T> value;
};

template <>
struct CompletionState<void> : CompletionStateBase {};

}  // namespace detail

template <class T = void>
class CompletionSource;

// The waiting side: cheap to copy, every copy sees the same result.
template <class T = void>
class Completion {
public:
    // What `co_await` on the token gives: the value (or true) when completed, empty (or false) when cancelled.
    using Result = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

    Completion() = default;

    CompletionStatus Status() const { return m_state ? m_state->status : CompletionStatus::Cancelled; }
    bool Pending() const { return Status() == CompletionStatus::Pending; }

    // The delivered value; null until completed, and for a cancelled token. Valid while this token lives.
    const T* Value() const
        requires(!std::is_void_v<T>)
    {
        return m_state && m_state->value ? &*m_state->value : nullptr;
    }

    Result Get() const {
        if constexpr (std::is_void_v<T>) {
            return Status() == CompletionStatus::Completed;
        } else {
            return m_state ? m_state->value : std::nullopt;
        }
    }

    // The shared result, for the scheduler to watch without knowing T.
    std::shared_ptr<const detail::CompletionStateBase> State() const { return m_state; }

private:
    friend class CompletionSource<T>;
    explicit Completion(std::shared_ptr<const detail::CompletionState<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<const detail::CompletionState<T>> m_state;
};

// The producing side: owns the right to finish the token. Move-only.
template <class T>
class CompletionSource {
public:
    CompletionSource() : m_state(std::make_shared<detail::CompletionState<T>>()) {}
    ~CompletionSource() { Cancel(); }
    CompletionSource(CompletionSource&& other) noexcept : m_state(std::move(other.m_state)) {}
    CompletionSource& operator=(CompletionSource&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    CompletionSource(const CompletionSource&) = delete;
    CompletionSource& operator=(const CompletionSource&) = delete;

    Completion<T> Token() const { return Completion<T>(m_state); }
    bool Pending() const { return m_state && m_state->status == CompletionStatus::Pending; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool Complete(std::type_identity_t<U> value) {
        if (!Pending()) return false;
        m_state->value = std::move(value);
        m_state->status = CompletionStatus::Completed;
        return true;
    }

    bool Complete()
        requires std::is_void_v<T>
    {
        return Finish(CompletionStatus::Completed);
    }

    bool Cancel() { return Finish(CompletionStatus::Cancelled); }

private:
    bool Finish(CompletionStatus status) {
        if (!Pending()) return false;
        m_state->status = status;
        return true;
    }

    std::shared_ptr<detail::CompletionState<T>> m_state;
};

}  // namespace eng
