#pragma once
// Opaque data handed through the framework untouched: an event's sender, a form's open argument, a callback's
// context. Callers often pass `this` and later ask "is this data that very object?" — IsUserData answers that.
#include <any>

namespace fw {

using UserData = std::any;

// True when `data` holds a pointer equal to `object`, stored either as T* or as const T*, where T is the static
// type of `object`. The held pointer's type must match exactly: std::any cannot see through inheritance, so an
// object stored through a base pointer is recognised only when the caller converts to that base first
// (IsUserData(data, static_cast<const Base*>(this))). Empty data is never equal, even to a null object.
template <class T>
bool IsUserData(const UserData& data, const T* object) {
    if (const auto* held = std::any_cast<T*>(&data)) return *held == object;
    if (const auto* held = std::any_cast<const T*>(&data)) return *held == object;
    return false;
}

}  // namespace fw
