#pragma once
// The entity component: shows entities (an object made from a template asset, with a logic component of a
// registered type), hides them, attaches them to one another, and ticks the shown ones' logic every frame.
// Showing is asynchronous: the template loads first; the entity exists from the load's completion.
#include "framework/entity_logic.h"
#include "framework/framework_component.h"

#include <map>
#include <string>

namespace fw {

class EntityComponent : public FrameworkComponent {
public:
    // Loads `entityAssetName` (a template) and shows it as entity `entityId` in `entityGroup`, with a logic of the
    // registered component type `logicTypeName`; `userData` reaches OnInit and OnShow. An id in use is refused.
    void ShowEntity(int entityId, std::string logicTypeName, std::string entityAssetName, std::string entityGroup,
                    int priority, UserData userData);
    // OnHide, then the entity's object is destroyed. Its children are detached first.
    void HideEntity(int entityId, const UserData& userData = {});
    // Puts `childId` under `parentId`'s object (at the child path `parentTransformPath`, or its root when empty).
    void AttachEntity(int childId, int parentId, std::string parentTransformPath, const UserData& userData = {});
    void DetachEntity(int childId, const UserData& userData = {});

    bool HasEntity(int entityId) const { return m_entities.count(entityId) > 0; }
    bool IsLoadingEntity(int entityId) const { return m_loading.count(entityId) > 0; }
    // The logic of a shown entity, or nullptr.
    EntityLogic* GetEntity(int entityId) const;
    int EntityCount() const { return static_cast<int>(m_entities.size()); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        eng::Ref<EntityLogic> logic;
        std::string group;
        int parentId = 0;
    };
    void Tick(float elapse, float real);

    std::map<int, Entry> m_entities;
    std::map<int, bool> m_loading;
    int m_module = 0;
};

}  // namespace fw
