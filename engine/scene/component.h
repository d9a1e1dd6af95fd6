#pragma once
// eng::Component: a piece of behaviour or data on a scene object, with the engine's lifecycle.
//
// Lifecycle: Awake runs once, when the object is first active in the hierarchy (even if the component itself
// is disabled); OnEnable/OnDisable follow "enabled and active in the hierarchy"; Start runs once, before the
// first Update after the component is first enabled; Update and LateUpdate run every frame while enabled and
// active; OnDestroy runs when the component or its object is destroyed (only if it had woken).
// `enabled` is separate from the object's activity. Routines hosted on a component stop when it is destroyed
// or its object deactivated; disabling the component alone does not stop them.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
class Collider;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* GetSceneObject() const { return m_object; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }
    bool HasAwoken() const { return m_awoken; }
    bool IsDestroying() const { return m_destroying; }

    // The registered type name ("Canvas"), or the C++ type's name for unregistered components.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Refused (with a warning) when the object is inactive in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Physics reports (engine/physics): a character controller calls them on every enabled component of its own
    // object after each move, for every collider the move touched and every trigger it entered or left.
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class ComponentLifecycle;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_destroying = false;
};

}  // namespace eng

#include "engine/scene/scene_object.h"

namespace eng {

template <class T>
T* Component::GetComponent() const {
    return m_object ? m_object->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object ? m_object->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_object ? m_object->GetComponentInParent<T>() : nullptr;
}

}  // namespace eng
