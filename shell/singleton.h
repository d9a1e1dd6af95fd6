#pragma once
// Singleton<T>: the one instance of a plain class T, made with T's parameterless constructor on first use and
// kept for the rest of the run. Safe to call from any thread: concurrent first calls make exactly one T, and
// calls after creation take no lock. A constructor that throws lets the exception through to its caller and
// leaves no instance, so a later call tries again.
#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& instance() {
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> lock(mutex);
        T* created = _instance.load(std::memory_order_relaxed);
        if (!created) {
            created = new T();
            _instance.store(created, std::memory_order_release);
        }
        return *created;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Never deleted: the instance must outlive every static that may still use it at exit.
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex mutex;
};
