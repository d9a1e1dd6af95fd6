#pragma once
// Vostrel::CustomEvent: a general-purpose event for the framework's event pool, carrying one string. Instances
// come from the reference pool through Create; the event pool releases a fired one, so the firer never does.
#include "framework/core/event_manager.h"

#include <optional>
#include <string>

namespace Vostrel {

class CustomEvent final : public fw::GameEventArgs {
public:
    // The event kind's id, the same for the whole run.
    static int EventId() { return fw::EventIdOf<CustomEvent>(); }

    // A pooled instance with string_ = string_Name.
    static CustomEvent* Create(std::string string_Name);

    int Id() const override { return EventId(); }
    // Drops the payload (the pool calls it on release).
    void Clear() override { string_.reset(); }

    // The payload; absent on a released or freshly made instance.
    std::optional<std::string> string_;
};

}  // namespace Vostrel
