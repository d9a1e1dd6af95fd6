#pragma once
// eng::Subsystems: the one way to reach a running subsystem (the scenes, the routines, the tweens, the audio
// device, the UI event system, the runtime itself) from any folder of the engine or above it.
//
// Why a registry in core: the folders below the runtime (scene, ui, tween, ...) must reach the subsystems the
// runtime owns without including engine/runtime. The runtime provides what it owns for as long as it lives; a
// subsystem whose life is not the runtime's (the open audio device, the current UI event system, which is a
// component) provides itself while it is the live one. Callers look it up by type:
//
//     if (auto* tweens = Subsystems::Find<TweenManager>()) tweens->Clear();   // null when none runs
//     SceneManager& scenes = Subsystems::Get<SceneManager>();                  // asserts that one runs
//
// Contracts: one instance per type at a time (providing a second one is a programmer error); Provide returns a
// Binding that withdraws the instance when it is destroyed, so no entry outlives its object when the binding is
// a member declared after (or inside) the object. A pointer from Find is good for the current call only. Main
// thread only.
#include <cassert>
#include <utility>

namespace eng {

class Subsystems {
public:
    // Withdraws what it provided when destroyed or reset; move-only.
    class [[nodiscard]] Binding {
    public:
        Binding() = default;
        ~Binding() { Reset(); }
        Binding(Binding&& other) noexcept : m_key(std::exchange(other.m_key, nullptr)), m_instance(other.m_instance) {}
        Binding& operator=(Binding&& other) noexcept {
            if (this != &other) {
                Reset();
                m_key = std::exchange(other.m_key, nullptr);
                m_instance = other.m_instance;
            }
            return *this;
        }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

        void Reset();
        bool Bound() const { return m_key != nullptr; }

    private:
        friend class Subsystems;
        Binding(const void* key, void* instance) : m_key(key), m_instance(instance) {}

        const void* m_key = nullptr;
        void* m_instance = nullptr;
    };

    template <class T>
    static Binding Provide(T& instance) {
        const bool added = Add(KeyOf<T>(), &instance);
        assert(added && "one instance of a subsystem at a time");
        return added ? Binding(KeyOf<T>(), &instance) : Binding();
    }

    // The provided instance of T, or null.
    template <class T>
    static T* Find() {
        return static_cast<T*>(Lookup(KeyOf<T>()));
    }

    // The provided instance of T; one must be there.
    template <class T>
    static T& Get() {
        T* instance = Find<T>();
        assert(instance && "the subsystem is not running (no eng::Runtime, or it is not provided)");
        return *instance;
    }

private:
    // One address per type: a key that needs no run-time type information and no names.
    template <class T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    static bool Add(const void* key, void* instance);
    static void* Lookup(const void* key);
    static void Remove(const void* key, void* instance);
};

}  // namespace eng
