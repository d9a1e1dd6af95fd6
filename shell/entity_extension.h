#pragma once
// Vostrel::EntityExtension: the game's helpers over the framework's entity component: show an entity from its
// show data and its "Entity" table row, find a shown entity's Vostrel::Entity logic, hide and attach entities,
// and hand out serial ids for entities made at run time. Each takes the entity component first; a null
// component is logged as an error and does nothing.
#include "framework/data_table_component.h"
#include "framework/entity_component.h"
#include "shell/entity.h"

#include <memory>
#include <string>

namespace Vostrel {

class EntityExtension {
public:
    // The logic of entity `entityId`; null when there is no such entity, and null with an error log when its
    // logic is not a Vostrel::Entity.
    static Entity* GetGameEntity(fw::EntityComponent* entityComponent, int entityId);
    static void HideEntity(fw::EntityComponent* entityComponent, Entity* entity);
    // Puts the entity under entity `ownerId`, at the child path `parentTransformPath` of the owner's object (its
    // root when empty).
    static void AttachEntity(fw::EntityComponent* entityComponent, Entity* entity, int ownerId,
                             std::string parentTransformPath = "", fw::UserData userData = {});
    // Shows entity data->Id() with the registered logic type `logicTypeName`, from the template named by row
    // data->TypeId() of the "Entity" table in `dataTables`, in `entityGroup`. The data reaches the logic's
    // OnInit and OnShow. Null data, or no such row, shows nothing and reports nothing; a missing "Entity" table
    // is logged as an error.
    static void ShowEntity(fw::EntityComponent* entityComponent, fw::DataTableComponent* dataTables,
                           std::string logicTypeName, std::string entityGroup, int priority,
                           std::shared_ptr<EntityData> data);
    // -1, -2, -3 ... one lower on each call. Main thread only.
    static int GenerateSerialId();
    // The next GenerateSerialId gives -1 again, as in a fresh program.
    static void ResetSerialId();

private:
    static inline int s_SerialId = 0;
};

}  // namespace Vostrel
