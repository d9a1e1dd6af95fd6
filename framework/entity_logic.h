#pragma once
// fw::EntityLogic: the behaviour of a framework entity (a shown object managed by the entity component), with
// the entity's hooks. The entity component calls them; a logic may also be driven by its own object (objects
// placed in a scene call OnInit and OnUpdate themselves).
#include "engine/scene/component.h"
#include "framework/core/user_data.h"

namespace fw {

class EntityLogic : public eng::Component {
public:
    // The id of the framework entity this logic belongs to (0 for a logic no entity component shows).
    int Id() const { return m_id; }
    bool Visible() const { return m_visible; }
    bool Available() const { return m_available; }

    virtual void OnInit(const UserData& userData) {}
    virtual void OnRecycle() {}
    virtual void OnShow(const UserData& userData);
    virtual void OnHide(bool isShutdown, const UserData& userData);
    virtual void OnAttached(EntityLogic* childEntity, eng::Transform* parentTransform, const UserData& userData) {}
    virtual void OnDetached(EntityLogic* childEntity, const UserData& userData) {}
    virtual void OnAttachTo(EntityLogic* parentEntity, eng::Transform* parentTransform, const UserData& userData) {}
    virtual void OnDetachFrom(EntityLogic* parentEntity, const UserData& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // Shows or hides the entity's object.
    virtual void InternalSetVisible(bool visible);

private:
    friend class EntityComponent;
    int m_id = 0;
    bool m_visible = false;
    bool m_available = false;
};

}  // namespace fw
