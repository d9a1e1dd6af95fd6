#include "framework/entity_component.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "framework/resource_component.h"

namespace fw {

void EntityComponent::Awake() {
    FrameworkComponent::Awake();
    m_module = Framework::AddModule(ModuleOrder::Fsm, [this](float e, float r) { Tick(e, r); });
}

void EntityComponent::OnDestroy() {
    Framework::RemoveModule(m_module);
    FrameworkComponent::OnDestroy();
}

void EntityComponent::ShowEntity(int entityId, std::string logicTypeName, std::string entityAssetName,
                                 std::string entityGroup, int priority, UserData userData) {
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        eng::Log::Error("Entity {} is already shown or loading", entityId);
        return;
    }
    const eng::ComponentType* type = eng::ComponentRegistry::Find(logicTypeName);
    if (!type) {
        eng::Log::Error("Entity {}: unknown logic type '{}'", entityId, logicTypeName);
        return;
    }
    m_loading[entityId] = true;
    eng::Ref<EntityComponent> self(this);
    LoadAssetCallbacks callbacks;
    callbacks.success = [self, entityId, type, entityGroup](const std::string& name, std::shared_ptr<Asset> asset,
                                                           float, const UserData& data) {
        EntityComponent* component = self.Get();
        if (!component) return;
        component->m_loading.erase(entityId);
        auto* tmpl = dynamic_cast<TemplateAsset*>(asset.get());
        if (!tmpl) return;
        eng::SceneObject* object = eng::Instantiate(tmpl->value, nullptr);
        if (!object) return;
        auto* logic = dynamic_cast<EntityLogic*>(object->AddComponent(type->create()));
        if (!logic) {
            eng::Log::Error("Entity {}: '{}' is not an entity logic", entityId, type->name);
            eng::Destroy(object);
            return;
        }
        logic->m_id = entityId;
        component->m_entities[entityId] = Entry{eng::Ref<EntityLogic>(logic), entityGroup, 0};
        logic->OnInit(data);
        logic->OnShow(data);
    };
    callbacks.failure = [self, entityId](const std::string& name, LoadResourceStatus, const std::string& error,
                                         const UserData&) {
        if (EntityComponent* component = self.Get()) component->m_loading.erase(entityId);
        ReportAssetFailure(name, error);
    };
    LoadThroughResources(std::move(entityAssetName), typeid(TemplateAsset), priority, std::move(callbacks),
                         std::move(userData));
}

EntityLogic* EntityComponent::GetEntity(int entityId) const {
    auto it = m_entities.find(entityId);
    return it == m_entities.end() ? nullptr : it->second.logic.Get();
}

void EntityComponent::HideEntity(int entityId, const UserData& userData) {
    auto it = m_entities.find(entityId);
    if (it == m_entities.end()) {
        eng::Log::Error("Entity {} is not shown", entityId);
        return;
    }
    for (auto& [id, entry] : m_entities) {
        if (entry.parentId == entityId) DetachEntity(id, userData);
    }
    if (it->second.parentId != 0) DetachEntity(entityId, userData);
    EntityLogic* logic = it->second.logic.Get();
    m_entities.erase(it);
    if (!logic) return;
    logic->OnHide(false, userData);
    logic->OnRecycle();
    eng::Destroy(logic->GetSceneObject());
}

void EntityComponent::AttachEntity(int childId, int parentId, std::string parentTransformPath,
                                   const UserData& userData) {
    EntityLogic* child = GetEntity(childId);
    EntityLogic* parent = GetEntity(parentId);
    if (!child || !parent || childId == parentId) {
        eng::Log::Error("Entity {} cannot be attached to entity {}", childId, parentId);
        return;
    }
    eng::SceneObject* at = parent->GetSceneObject();
    if (!parentTransformPath.empty()) at = at->Find(parentTransformPath);
    if (!at) {
        eng::Log::Error("Entity {} has no child '{}' to attach entity {} to", parentId, parentTransformPath, childId);
        return;
    }
    if (m_entities[childId].parentId != 0) DetachEntity(childId, userData);
    if (!child->GetSceneObject()->SetParent(at, false)) return;
    m_entities[childId].parentId = parentId;
    parent->OnAttached(child, at->GetTransform(), userData);
    child->OnAttachTo(parent, at->GetTransform(), userData);
}

void EntityComponent::DetachEntity(int childId, const UserData& userData) {
    auto it = m_entities.find(childId);
    if (it == m_entities.end() || it->second.parentId == 0) return;
    EntityLogic* child = it->second.logic.Get();
    EntityLogic* parent = GetEntity(it->second.parentId);
    it->second.parentId = 0;
    if (child) child->GetSceneObject()->SetParent(nullptr, true);
    if (parent && child) parent->OnDetached(child, userData);
    if (parent && child) child->OnDetachFrom(parent, userData);
}

void EntityComponent::Tick(float elapse, float real) {
    std::vector<eng::Ref<EntityLogic>> logics;
    for (auto& [id, entry] : m_entities) logics.push_back(entry.logic);
    for (auto& ref : logics) {
        EntityLogic* logic = ref.Get();
        if (logic && logic->Available()) logic->OnUpdate(elapse, real);
    }
}

}  // namespace fw
