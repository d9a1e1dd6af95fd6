/*
 * Keeps an entity's show data and applies its pose to the scene object.
 */
#include "shell/entity.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>

namespace Vostrel {

EntityData::~EntityData() = default;

void Entity::OnShow(const fw::UserData& userData) {
    fw::EntityLogic::OnShow(userData);
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData);
    // Assigned before the early returns, so data from an earlier show never lingers.
    m_EntityData = data ? *data : nullptr;
    if (!m_EntityData) return;
    eng::SceneObject* object = GetSceneObject();
    if (!object) return;
    object->SetName(fmt::format("[Entity {0}]", Id()));
    eng::Transform* transform = object->GetTransform();
    transform->SetLocalPosition(m_EntityData->Position());
    transform->SetLocalRotation(m_EntityData->Rotation());
    transform->SetLocalScale(eng::Vector3{1, 1, 1});
}

}  // namespace Vostrel
