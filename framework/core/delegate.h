#pragma once
// A small callable with an identity, for subscriber lists that must find a handler again to remove it: a delegate
// bound to (object, member function) equals every other delegate bound to the same object and the same member
// function, so `Unsubscribe(id, Delegate::Bind<&Hud::OnCoin>(this))` removes what the matching Subscribe added.
//
//   Bind<&C::Method>(object)   identity (object, method); calls object->Method(args...)
//   FromFunction<&Function>()  identity (function); Target() is null
//   FromCallable(lambda)       unique: equal only to its own copies (keep a copy to unsubscribe); Target() is null
//
// Copies are cheap (three pointers, plus a shared reference for callables or for the life token below; copies of a
// callable delegate share one callable object). A delegate never owns its bound object. Bound to an eng::Object
// (a component, a scene object) it holds the object's life token: calling it once the object is gone logs an
// error and does nothing (a non-void result is value-initialised; a reference result throws
// std::bad_function_call, having nothing to refer to). Bound to any other object it does not track it, and
// calling one whose object is gone is undefined.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace fw {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    // An empty delegate: false when tested, equal to other empty ones, throws std::bad_function_call when called.
    Delegate() = default;

    // Binds a member function to an object. The identity uses the class that declares the member function, so
    // binding through a derived or a base pointer to the same object gives equal delegates. A const object needs a
    // const member function. A null object gives an empty delegate.
    template <auto Method, class C>
    static Delegate Bind(C* target) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind takes a member function pointer");
        using Declaring = typename MemberClass<decltype(Method)>::Type;
        // A const member function always binds through a const pointer, so constness never splits an identity.
        using Object = std::conditional_t<std::is_invocable_v<decltype(Method), const Declaring*, Args...>,
                                          const Declaring, Declaring>;
        static_assert(std::is_invocable_r_v<R, decltype(Method), Object*, Args...>,
                      "the member function cannot be called with this delegate's arguments");
        static_assert(!std::is_const_v<C> || std::is_const_v<Object>, "a const object needs a const member function");
        Delegate delegate;
        if (target == nullptr) return delegate;
        Object* object = target;
        delegate.m_target = const_cast<void*>(static_cast<const void*>(object));
        delegate.m_stub = &MethodStub<Method, Object>;
        if constexpr (std::is_base_of_v<eng::Object, C>) {
            delegate.m_life = static_cast<const eng::Object*>(target)->Token();
            delegate.m_targetType = &typeid(C);
        }
        return delegate;
    }

    template <auto Function>
    static Delegate FromFunction() {
        static_assert(std::is_invocable_r_v<R, decltype(Function), Args...>,
                      "the function cannot be called with this delegate's arguments");
        Delegate delegate;
        delegate.m_stub = &FunctionStub<Function>;
        return delegate;
    }

    template <class F>
    static Delegate FromCallable(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Stored&, Args...>,
                      "the callable cannot be called with this delegate's arguments");
        auto stored = std::make_shared<Stored>(std::forward<F>(callable));
        Delegate delegate;
        delegate.m_target = stored.get();
        delegate.m_callable = std::move(stored);
        delegate.m_stub = &CallableStub<Stored>;
        return delegate;
    }

    R operator()(Args... args) const {
        if (m_stub == nullptr) throw std::bad_function_call();
        if (m_life && !m_life->alive) return CallOnDestroyed();
        return m_stub(m_target, std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const { return m_stub == other.m_stub && m_target == other.m_target; }

    explicit operator bool() const { return m_stub != nullptr; }

    // The bound object (as the declaring class of the member function sees it), or null for a free function, a
    // callable or an empty delegate. Useful to drop every handler of one object.
    void* Target() const { return m_callable ? nullptr : m_target; }

private:
    using Stub = R (*)(void*, Args...);

    template <class M>
    struct MemberClass;
    template <class M, class C>
    struct MemberClass<M C::*> {
        using Type = C;
    };

    R CallOnDestroyed() const {
        eng::Log::Error("A delegate bound to a destroyed {} was called; the call does nothing",
                        eng::TypeName(*m_targetType));
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_reference_v<R>) {
            throw std::bad_function_call();
        } else {
            return R{};
        }
    }

    template <auto Method, class Object>
    static R MethodStub(void* target, Args... args) {
        return std::invoke(Method, static_cast<Object*>(target), std::forward<Args>(args)...);
    }
    template <auto Function>
    static R FunctionStub(void*, Args... args) {
        return std::invoke(Function, std::forward<Args>(args)...);
    }
    template <class Stored>
    static R CallableStub(void* target, Args... args) {
        return std::invoke(*static_cast<Stored*>(target), std::forward<Args>(args)...);
    }

    // Identity is (m_stub, m_target): one stub per (method, class) or per function, so the pair names the binding.
    // For a callable, m_target points at its shared copy, which makes every FromCallable delegate distinct.
    void* m_target = nullptr;
    Stub m_stub = nullptr;
    std::shared_ptr<void> m_callable;
    // Set when bound to an eng::Object: its life token, and its type for the log line.
    std::shared_ptr<eng::LifeToken> m_life;
    const std::type_info* m_targetType = nullptr;
};

}  // namespace fw
