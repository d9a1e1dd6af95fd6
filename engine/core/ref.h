#pragma once
// eng::Ref<T>: the one way to keep a pointer to a scene object or component beyond the current call. It reads
// as null once its target is destroyed, so a stale reference can be tested instead of dereferenced.
#include "engine/core/object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_token = static_cast<const Object*>(target)->Token();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_token && m_token->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_token;
};

// A checked downcast that keeps the null-when-destroyed behaviour.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace eng
