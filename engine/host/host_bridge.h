#pragma once
// eng::HostBridge: the phone host the program runs inside, seen from the game: static calls on the host's named
// classes (game to host) and messages to named scene objects (host to game).
//
// A platform without a host (desktop, editor) has no bridge at all; whoever makes the one in use (the program,
// for the Android platform's stand-in) provides it through eng::Subsystems (Subsystems::Provide<HostBridge>),
// and it is reached with HostBridge::Current(). Calls go through a
// class handle (host_class.h), which fails with HostError when there is no bridge or no such class.
//
// Host objects: the host also hands out objects (its current activity, a system service), reached through the
// static object fields of its classes and through the objects' own methods. The bridge knows them by ids it
// gives out (0 is no object); each id stays valid until it is released, which eng::HostObject (host_object.h)
// does when its handle goes. A bridge without host objects refuses all of this with HostError.
//
// Messages: the host posts them from any thread (PostMessage); DeliverMessages hands every message posted since
// the last delivery to its target, in the order posted; whoever provides the bridge runs it as a frame step
// at the input phase's place for host messages (kMessageOrder). A target that no active object is named after is
// logged and the message dropped.
#include "engine/host/host_message.h"
#include "engine/host/host_value.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A call the host refused or could not make: no bridge, no such class or method, a host-side failure.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A host object as the bridge knows it; 0 is no object.
using HostObjectId = std::uint64_t;

class HostBridge {
public:
    static constexpr int kMessageOrder = 300;  // place of the delivery step in the input phase

    virtual ~HostBridge() = default;

    // The bridge in use, or null when the platform has none.
    static HostBridge* Current();

    // The host has a class of that name.
    virtual bool HasClass(std::string_view className) const = 0;
    // Calls a static method; its result as text (empty for a method without one). Throws HostError.
    virtual std::string CallStatic(std::string_view className, std::string_view method,
                                   std::span<const HostValue> args) = 0;

    // Queues a message for the next delivery. Any thread. One posted during a frame's updates (an answer to a
    // call) arrives in the next frame's input phase, never inside the call.
    void PostMessage(HostMessage message);
    // Delivers the messages waiting; main thread. A message posted while they are delivered waits for the next.
    void DeliverMessages();
    // The integer static field of a class. Throws HostError.
    virtual std::int32_t GetStaticInt(std::string_view className, std::string_view field);
    // The object a static field of a class holds (0 when it holds none). Throws HostError.
    virtual HostObjectId GetStaticObject(std::string_view className, std::string_view field);
    // Calls a method of a live object; its text result (empty for a method without one). Throws HostError.
    virtual std::string CallObject(HostObjectId object, std::string_view method, std::span<const HostValue> args);
    // Calls a method of a live object that returns an object (0 when it returns none). Throws HostError.
    virtual HostObjectId CallObjectForObject(HostObjectId object, std::string_view method,
                                             std::span<const HostValue> args);
    // Lets an object go; its id means nothing afterwards. Never throws.
    virtual void ReleaseObject(HostObjectId object);

    // Messages waiting to be delivered.
    std::size_t PendingMessages() const;

private:
    void Deliver(const HostMessage& message);

    mutable std::mutex m_mutex;  // guards m_posted, which the host fills from its own thread
    std::vector<HostMessage> m_posted;
};

}  // namespace eng
