/*
 * Ticks the event pool as a module; destruction removes the tick before it shuts the pool down and
 * unregisters.
 */
#include "framework/event_component.h"

namespace fw {

void EventComponent::Awake() {
    FrameworkComponent::Awake();
    m_module = Framework::AddModule(ModuleOrder::Event, [this](float e, float r) { m_events.Update(e, r); });
}

void EventComponent::OnDestroy() {
    Framework::RemoveModule(m_module);
    OnFrameworkShutdown();
    FrameworkComponent::OnDestroy();
}

}  // namespace fw
