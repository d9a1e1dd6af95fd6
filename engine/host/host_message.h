#pragma once
// A message from the phone host to the game: an operation on a named scene object with one text argument (the
// host answers asynchronous requests this way, a rewarded video's result for instance). Messages are delivered
// on the main thread in the frame's input phase, to every component of the named object that implements
// HostMessageReceiver.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct HostMessage {
    std::string target;    // the scene object's name
    std::string method;    // the operation the receiver tells apart
    std::string argument;  // one text, often JSON
};

// Implemented by components that take host messages. A receiver that throws is logged; the delivery goes on.
class HostMessageReceiver {
public:
    virtual ~HostMessageReceiver() = default;
    virtual void OnHostMessage(std::string_view method, const std::string& argument) = 0;
};

}  // namespace eng
