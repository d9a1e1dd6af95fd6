#pragma once
// Internal: runs the lifecycle hooks of components with the engine's guarantees (each hook guarded so an
// exception is logged and the rest of the frame goes on). Only the scene code includes this.
#include "engine/scene/component.h"

namespace eng {

class ComponentLifecycle {
public:
    enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

    // Calls one hook, catching and logging what it throws.
    static void Call(Component& component, Hook hook);
    static void CallPause(Component& component, bool paused);
    static void CallQuit(Component& component);

    // The object (and its active descendants) became active in the hierarchy: Awake, OnEnable, queue Start.
    static void Activate(SceneObject& object);
    // The object (and its active descendants) stopped being active: OnDisable, stop routines.
    static void Deactivate(SceneObject& object);
    // A component was added to an object.
    static void Attached(Component& component);
    static void EnabledChanged(Component& component);
    // OnDisable (if enabled) and OnDestroy (if awoken) for the object and its descendants, parents first.
    static void Destroying(SceneObject& object);
    static void Destroying(Component& component);

private:
    static void WakeAndEnable(Component& component);
};

}  // namespace eng
