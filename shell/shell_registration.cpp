/*
 * Fills the engine's and framework's name-keyed registries with what the shell provides. Layer
 * names, start-up procedures and the localization helper are registered once per run, while
 * component types are registered again on each call.
 */
#include "shell/shell_registration.h"

#include "engine/scene/component_fields.h"
#include "engine/scene/layers.h"
#include "framework/localization_component.h"
#include "shell/game_entry.h"
#include "shell/scene_mgr.h"
#include "shell/startup_procedures.h"
#include "shell/ui_form_base.h"
#include "shell/ui_group_helper.h"
#include "shell/xml_localization_helper.h"

#include <mutex>

namespace Vostrel {

void RegisterShell() {
    // One flag shared by all calls; concurrent first callers wait until the block has finished,
    // and if it throws, the flag stays unset and the next call runs it again.
    static std::once_flag once;
    std::call_once(once, [] {
        eng::Layers::SetName(8, "Targetable Object");
        eng::Layers::SetName(9, "Player");
        eng::Layers::SetName(10, "Robot");
        RegisterStartupProcedures();
        fw::LocalizationComponent::RegisterHelper("Vostrel.XmlLocalizationHelper",
                                                  [] { return std::make_unique<XmlLocalizationHelper>(); });
    });
    // Component types go into the registry on every call: tests may register fixtures over the same names.
    eng::ComponentRegistry::Register<GameEntry>("Vostrel.GameEntry");
    eng::ComponentRegistry::Register<FrameworkInit>("Vostrel.FrameworkInit");
    eng::ComponentRegistry::Register<SceneMgr>("SceneMgr");
    eng::ComponentRegistry::Register<UIFormBase>("Vostrel.UIFormBase");
    eng::ComponentRegistry::Register<UIGroupHelper>("Vostrel.UIGroupHelper");
}

}  // namespace Vostrel
