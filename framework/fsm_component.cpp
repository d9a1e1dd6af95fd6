/*
 * Ticks the state machines as a module; destruction removes the tick before it shuts them down and
 * unregisters.
 */
#include "framework/fsm_component.h"

namespace fw {

void FsmComponent::Awake() {
    FrameworkComponent::Awake();
    m_module = Framework::AddModule(ModuleOrder::Fsm, [this](float e, float r) { m_fsms.Update(e, r); });
}

void FsmComponent::OnDestroy() {
    Framework::RemoveModule(m_module);
    OnFrameworkShutdown();
    FrameworkComponent::OnDestroy();
}

}  // namespace fw
