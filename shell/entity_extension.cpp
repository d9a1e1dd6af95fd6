/*
 * Each helper checks its inputs and then makes one call on the entity component it was given.
 * HasComponent is the shared null guard and logs under the helper's name; the show, hide and
 * attach helpers turn an EntityData or Entity into the ids the component works with. The only
 * state kept here is the serial counter, which no other helper reads.
 */
#include "shell/entity_extension.h"

#include "engine/core/log.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"

namespace Vostrel {
namespace {

bool HasComponent(const fw::EntityComponent* entityComponent, std::string_view operation) {
    if (entityComponent) return true;
    eng::Log::Error("{}: there is no entity component", operation);
    return false;
}

}  // namespace

Entity* EntityExtension::GetGameEntity(fw::EntityComponent* entityComponent, int entityId) {
    if (!HasComponent(entityComponent, "GetGameEntity")) return nullptr;
    fw::EntityLogic* logic = entityComponent->GetEntity(entityId);
    if (!logic) return nullptr;
    // The component returns the framework's base logic, so the cast tests the real class. An
    // unknown id has already returned null above without a log.
    auto* entity = dynamic_cast<Entity*>(logic);
    if (!entity) eng::Log::Error("Entity {}: its logic '{}' is not a Vostrel::Entity", entityId, logic->TypeName());
    return entity;
}

void EntityExtension::HideEntity(fw::EntityComponent* entityComponent, Entity* entity) {
    if (!HasComponent(entityComponent, "HideEntity")) return;
    if (!entity) {
        eng::Log::Error("HideEntity: no entity given");
        return;
    }
    entityComponent->HideEntity(entity->Id());
}

void EntityExtension::AttachEntity(fw::EntityComponent* entityComponent, Entity* entity, int ownerId,
                                   std::string parentTransformPath, fw::UserData userData) {
    if (!HasComponent(entityComponent, "AttachEntity")) return;
    if (!entity) {
        eng::Log::Error("AttachEntity: no entity given to attach to entity {}", ownerId);
        return;
    }
    entityComponent->AttachEntity(entity->Id(), ownerId, std::move(parentTransformPath), userData);
}

void EntityExtension::ShowEntity(fw::EntityComponent* entityComponent, fw::DataTableComponent* dataTables,
                                 std::string logicTypeName, std::string entityGroup, int priority,
                                 std::shared_ptr<EntityData> data) {
    // Tested before the component, so null data stays silent even when the component is null too.
    if (!data) return;
    if (!HasComponent(entityComponent, "ShowEntity")) return;
    fw::DataTable<DREntity>* table = dataTables ? dataTables->GetDataTable<DREntity>() : nullptr;
    if (!table) {
        eng::Log::Error("Entity {} is not shown: the \"Entity\" data table is not loaded", data->Id());
        return;
    }
    const DREntity* row = table->GetDataRow(data->TypeId());
    if (!row) return;
    // Read before the call because the last argument moves `data`, and C++ does not fix the order
    // in which arguments are evaluated.
    const int entityId = data->Id();
    entityComponent->ShowEntity(entityId, std::move(logicTypeName), AssetUtility::GetEntityAsset(row->AssetName()),
                                std::move(entityGroup), priority, fw::UserData(std::move(data)));
}

int EntityExtension::GenerateSerialId() {
    // Counting down from 0 keeps the ids negative, apart from any positive id.
    return --s_SerialId;
}

void EntityExtension::ResetSerialId() {
    s_SerialId = 0;
}

}  // namespace Vostrel
