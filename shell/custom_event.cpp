/*
 * Takes an event from the reference pool and moves the caller's string in.
 */
#include "shell/custom_event.h"

#include "framework/core/reference_pool.h"

namespace Vostrel {

CustomEvent* CustomEvent::Create(std::string string_Name) {
    auto* e = fw::ReferencePool::Acquire<CustomEvent>();
    e->string_ = std::move(string_Name);
    return e;
}

}  // namespace Vostrel
