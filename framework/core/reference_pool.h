#pragma once
// A process-wide pool of reusable objects for things made and dropped often (event arguments, messages): Acquire
// hands out an object of the asked type, Release clears it and keeps it for the next Acquire of that type.
// The pool owns every object it ever made, in use or not; callers never delete one. All calls are thread-safe.
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace fw {

// An object the pool can recycle. Clear must bring it back to the state of a freshly made one: the pool calls it on
// every Release, so the next Acquire sees nothing of the previous use.
struct IReference {
    virtual ~IReference();
    virtual void Clear() = 0;
};

class ReferencePool {
public:
    // Returns a released T when one waits for reuse, otherwise a new one (default-constructed). The object stays
    // owned by the pool; give it back with Release when done (or hand it to something that releases it).
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "pooled types derive from fw::IReference");
        static_assert(std::is_default_constructible_v<T>, "pooled types need a default constructor");
        return static_cast<T*>(AcquireOf(typeid(T), [] { return static_cast<IReference*>(new T()); }));
    }

    // Clears the object and keeps it for reuse. A null pointer, an object released twice, or one the pool never
    // handed out is logged as an error and otherwise ignored (a foreign object is not deleted). A Clear that throws
    // is logged and the object is destroyed instead of reused. Releasing an object already destroyed is undefined.
    static void Release(IReference* reference);

    // Objects of type T handed out and not yet released.
    template <class T>
    static int UsingCount() {
        return UsingCountOf(typeid(T));
    }
    // Objects of type T waiting for reuse.
    template <class T>
    static int UnusedCount() {
        return UnusedCountOf(typeid(T));
    }
    // Acquire calls for T since the start of the run or the last ClearAll, reused or new.
    template <class T>
    static int AcquireCount() {
        return AcquireCountOf(typeid(T));
    }

    // Destroys every object waiting for reuse and resets the acquire counters. Objects still in use are left alone
    // (someone holds them); they return to the pool when released.
    static void ClearAll();

private:
    using Factory = IReference* (*)();

    static IReference* AcquireOf(std::type_index type, Factory make);
    static int UsingCountOf(std::type_index type);
    static int UnusedCountOf(std::type_index type);
    static int AcquireCountOf(std::type_index type);
};

}  // namespace fw
