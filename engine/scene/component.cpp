/*
 * Ties a component to its owning object, the RoutineScheduler and ComponentLifecycle. Name and
 * transform come from the object, with fallbacks while there is none. Routines start with the
 * component as host, and that same pointer is what StopAllFor later uses to end them. The
 * scheduler is looked up at each use and may be absent.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/component_lifecycle.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"

#include <typeinfo>

namespace eng {

Component::Component() = default;

Component::~Component() {
    // The scheduler knows the host by its address, so its routines must end before that address
    // becomes invalid.
    if (auto* routines = Subsystems::Find<RoutineScheduler>()) routines->StopAllFor(this);
}

Transform* Component::GetTransform() const {
    return m_object ? m_object->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kEmpty;
    return m_object ? m_object->Name() : kEmpty;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before the notification, since EnabledChanged reads the flag to choose between
    // enabling and disabling.
    m_enabled = enabled;
    ComponentLifecycle::EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroying && m_object && m_object->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    if (const ComponentType* type = ComponentRegistry::FindFor(*this)) return type->name;
    return typeid(*this).name();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto* routines = Subsystems::Find<RoutineScheduler>();
    if (!routines) {
        Log::Error("No routine scheduler is running; a routine on '{}' was not started", Name());
        return {};
    }
    if (!m_object || !m_object->ActiveInHierarchy() || m_destroying) {
        Log::Warn("A routine could not be started on '{}' because its object is inactive",
                  m_object ? m_object->Path() : std::string("?"));
        return {};
    }
    return routines->Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* routines = Subsystems::Find<RoutineScheduler>()) routines->Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* routines = Subsystems::Find<RoutineScheduler>()) routines->StopAllFor(this);
}

}  // namespace eng
