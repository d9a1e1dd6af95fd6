#pragma once
// Vostrel::Entity: the base of the game's entity logics (the runners derive from it), and Vostrel::EntityData,
// the show data an entity is shown with: its id, its "Entity" table row and its starting local pose.
//
// Show data travels as user data holding a std::shared_ptr<Vostrel::EntityData> (the base pointer type:
// std::any cannot see through inheritance, so a shared_ptr of a derived type is not recognised).
#include "engine/core/math.h"
#include "framework/entity_logic.h"

#include <memory>

namespace Vostrel {

class EntityData {
public:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}
    // Abstract: each kind of entity brings its own data type.
    virtual ~EntityData() = 0;

    int Id() const { return m_Id; }
    // A row id of the "Entity" table.
    int TypeId() const { return m_TypeId; }
    eng::Vector3 Position() const { return m_Position; }
    void SetPosition(eng::Vector3 position) { m_Position = position; }
    eng::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(eng::Quaternion rotation) { m_Rotation = rotation; }

private:
    int m_Id = 0;
    int m_TypeId = 0;
    eng::Vector3 m_Position{0, 0, 0};
    eng::Quaternion m_Rotation = eng::kIdentityRotation;
};

// The other hooks are the framework's own; derived logics that override them call them as Entity::OnInit etc.
class Entity : public fw::EntityLogic {
public:
    // Runs the framework's show step, then keeps the show data when userData holds one (dropping any earlier one
    // otherwise). With show data, names the object "[Entity {Id}]" and sets its local position and rotation from
    // the data and its local scale to 1; without, leaves the object as it is.
    void OnShow(const fw::UserData& userData) override;

protected:
    // The show data of the last OnShow; null until an OnShow carries one.
    std::shared_ptr<EntityData> m_EntityData;
};

}  // namespace Vostrel
