#pragma once
// The event pool as a framework component: subscribe handlers by event id, fire events (dispatched at the
// next framework tick) or fire them at once.
#include "framework/core/event_manager.h"
#include "framework/framework_component.h"

namespace fw {

class EventComponent : public FrameworkComponent {
public:
    void Subscribe(int id, EventHandler handler) { m_events.Subscribe(id, std::move(handler)); }
    void Unsubscribe(int id, const EventHandler& handler) { m_events.Unsubscribe(id, handler); }
    bool Check(int id, const EventHandler& handler) const { return m_events.Check(id, handler); }
    int Count(int id) const { return m_events.Count(id); }
    void SetDefaultHandler(EventHandler handler) { m_events.SetDefaultHandler(std::move(handler)); }
    void Fire(const UserData& sender, GameEventArgs* e) { m_events.Fire(sender, e); }
    void FireNow(const UserData& sender, GameEventArgs* e) { m_events.FireNow(sender, e); }

    EventManager& Manager() { return m_events; }
    void OnFrameworkShutdown() override { m_events.Shutdown(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventManager m_events;
    int m_module = 0;
};

}  // namespace fw
