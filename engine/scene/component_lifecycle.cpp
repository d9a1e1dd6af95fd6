/*
 * Decides which lifecycle hooks a component receives and in what order, as objects are activated,
 * deactivated or destroyed and components are attached or toggled. Waking and enabling go through
 * WakeAndEnable, while the flags on the component record which hooks have run, so OnEnable and
 * OnDisable stay paired. Start is not run here but queued with the SceneManager. Hooks run through
 * GuardedCall and may change the tree, so state is tested again after them.
 */
#include "engine/scene/component_lifecycle.h"

#include "engine/core/guarded_call.h"
#include "engine/core/subsystems.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <utility>

namespace eng {
namespace {

const char* HookName(ComponentLifecycle::Hook hook) {
    using H = ComponentLifecycle::Hook;
    switch (hook) {
        case H::Awake: return "Awake";
        case H::OnEnable: return "OnEnable";
        case H::Start: return "Start";
        case H::Update: return "Update";
        case H::LateUpdate: return "LateUpdate";
        case H::OnDisable: return "OnDisable";
        case H::OnDestroy: return "OnDestroy";
    }
    return "?";
}

// Every hook of every component goes through here each frame: the message naming the component is made only
// when the hook threw.
template <class F>
void Guarded(Component& component, const char* what, F&& fn) {
    const auto context = [&] {
        return fmt::format("{} of {} on '{}'", what, component.TypeName(),
                           component.GetSceneObject() ? component.GetSceneObject()->Path() : "?");
    };
    GuardedCall(context, std::forward<F>(fn));
}

}  // namespace

// The same `hook` selects both the name for the error message and the method, so a new hook needs
// a case here and in HookName.
void ComponentLifecycle::Call(Component& c, Hook hook) {
    Guarded(c, HookName(hook), [&] {
        switch (hook) {
            case Hook::Awake: c.Awake(); break;
            case Hook::OnEnable: c.OnEnable(); break;
            case Hook::Start: c.Start(); break;
            case Hook::Update: c.Update(); break;
            case Hook::LateUpdate: c.LateUpdate(); break;
            case Hook::OnDisable: c.OnDisable(); break;
            case Hook::OnDestroy: c.OnDestroy(); break;
        }
    });
}

void ComponentLifecycle::CallPause(Component& c, bool paused) {
    Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

void ComponentLifecycle::CallQuit(Component& c) {
    Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
}

void ComponentLifecycle::WakeAndEnable(Component& c) {
    if (c.m_destroying) return;
    if (!c.m_awoken) {
        // Set before the call because Awake can lead back here. If it calls SetEnabled(false) and
        // then SetEnabled(true), the nested pass skips Awake and runs OnEnable, and the outer pass
        // then finds m_enableCalled set and does nothing more.
        c.m_awoken = true;
        ComponentLifecycle::Call(c, ComponentLifecycle::Hook::Awake);
    }
    // Awake may have deactivated the object or disabled the component.
    if (c.m_enabled && !c.m_enableCalled && c.IsActiveAndEnabled()) {
        c.m_enableCalled = true;
        ComponentLifecycle::Call(c, ComponentLifecycle::Hook::OnEnable);
        // Enabling again after Start has run queues nothing.
        if (!c.m_started) {
            if (auto* sm = Subsystems::Find<SceneManager>()) sm->QueueStart(&c);
        }
    }
}

// Wakes an object's own components before its children, depth first. Disabled components are
// visited too, since they still get Awake.
void ComponentLifecycle::Activate(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        WakeAndEnable(*object.m_components[i]);
        // A hook may have deactivated the object, in which case its remaining components and
        // children must not be woken.
        if (!object.ActiveInHierarchy()) return;
    }
    // The walk uses a copy of the child list, so hooks can change the real one. Each child is
    // tested again at its turn, because an earlier sibling's hook may have destroyed or
    // deactivated it.
    std::vector<Ref<SceneObject>> children;
    for (auto& child : object.m_children) children.emplace_back(child.get());
    for (auto& child : children) {
        if (SceneObject* c = child.Get(); c && c->m_activeSelf && !c->m_destroying) Activate(*c);
    }
}

void ComponentLifecycle::Deactivate(SceneObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        // Done for disabled components as well, because disabling alone leaves their routines
        // running.
        if (auto* routines = Subsystems::Find<RoutineScheduler>()) routines->StopAllFor(&c);
        if (c.m_enableCalled) {
            // Cleared before the hook, so a nested call can't run OnDisable twice for one
            // OnEnable.
            c.m_enableCalled = false;
            Call(c, Hook::OnDisable);
        }
    }
    std::vector<Ref<SceneObject>> children;
    for (auto& child : object.m_children) children.emplace_back(child.get());
    for (auto& child : children) {
        // A child that is itself switched off was already inactive, so its subtree has nothing to
        // disable.
        if (SceneObject* c = child.Get(); c && c->m_activeSelf) Deactivate(*c);
    }
}

// On an inactive object nothing happens yet; Activate wakes the component later.
void ComponentLifecycle::Attached(Component& component) {
    if (component.m_object && component.m_object->ActiveInHierarchy()) WakeAndEnable(component);
}

void ComponentLifecycle::EnabledChanged(Component& c) {
    // While the object is inactive only the flag changes, and WakeAndEnable reads it when the
    // object is activated.
    if (!c.m_object || !c.m_object->ActiveInHierarchy() || c.m_destroying) return;
    if (c.m_enabled) {
        WakeAndEnable(c);
    } else if (c.m_enableCalled) {
        c.m_enableCalled = false;
        Call(c, Hook::OnDisable);
    }
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. Clearing
// m_awoken afterwards means a second call doesn't repeat OnDestroy.
void ComponentLifecycle::Destroying(Component& c) {
    if (auto* routines = Subsystems::Find<RoutineScheduler>()) routines->StopAllFor(&c);
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        Call(c, Hook::OnDisable);
    }
    if (c.m_awoken) Call(c, Hook::OnDestroy);
    c.m_awoken = false;
}

void ComponentLifecycle::Destroying(SceneObject& object) {
    // Marked before any hook runs, so an Activate of the parent that is triggered meanwhile skips
    // this object.
    object.m_destroying = true;
    // Components go before children, so a parent's OnDestroy runs while its children have not yet
    // had theirs. This only runs hooks; it removes nothing from either list.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) Destroying(*object.m_components[i]);
    for (std::size_t i = 0; i < object.m_children.size(); ++i) Destroying(*object.m_children[i]);
}

}  // namespace eng
