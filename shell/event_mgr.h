#pragma once
// Vostrel::EventMgr: a bus of listeners by event name, for game code that signals by string rather than through
// the framework's typed event pool. Reached through EventMgr::Instance(); it lives in the persistent scene.
// Vostrel::EventName holds the bus's event-name constants. Main thread only.
#include "framework/core/delegate.h"
#include "framework/core/user_data.h"
#include "shell/scene_singleton.h"

#include <map>
#include <string_view>
#include <string>
#include <vector>

namespace Vostrel {

struct EventName {
    static constexpr std::string_view EventName_ = "EventName_";
};

class EventMgr : public SceneSingleton<EventMgr> {
public:
    // A listener. Two are the same when bound to the same object and member function (fw::Delegate identity).
    using event_handler = fw::Delegate<void(const std::string& event_name, const fw::UserData& udata)>;

    void init() {}
    // Appends `h` to the name's list (the same listener may be added more than once). An empty `h` is ignored.
    void AddListener(const std::string& event_name, event_handler h);
    // Removes the last occurrence of `h` from the name's list; a listener not in the list changes nothing. A
    // list left empty drops the name.
    void RemoveListener(const std::string& event_name, const event_handler& h);
    // Calls the name's listeners in list order with (event_name, udata); nothing for a name without listeners.
    // Listeners added or removed meanwhile take effect from the next Emit. A listener that throws is logged and
    // the rest still run.
    void Emit(const std::string& event_name, const fw::UserData& udata);
    void Clear_Event_handler();

    // How many listeners the name has (0 for an unknown name).
    int ListenerCount(const std::string& event_name) const;
    bool HasEvent(const std::string& event_name) const { return dic.contains(event_name); }

private:
    std::map<std::string, std::vector<event_handler>, std::less<>> dic;
};

}  // namespace Vostrel
