#include "engine/scene/component_fields.h"
#include "framework/base_component.h"
#include "framework/cached_components.h"
#include "framework/config_component.h"
#include "framework/data_table_component.h"
#include "framework/entity_component.h"
#include "framework/event_component.h"
#include "framework/fsm_component.h"
#include "framework/localization_component.h"
#include "framework/procedure_component.h"
#include "framework/resource_component.h"
#include "framework/setting_component.h"
#include "framework/sound_component.h"
#include "framework/ui_component.h"

namespace fw {

namespace {

template <class T>
bool ReadRecord(T& out, const eng::Json& j, std::string& error,
                std::initializer_list<std::pair<const char*, std::function<bool(const eng::Json&)>>> fields) {
    if (!j.is_object()) return error = "expected an object", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& [name, read] : fields) {
            if (it.key() != name) continue;
            known = true;
            if (!read(*it)) return error = std::string("bad value for \"") + name + "\"", false;
        }
        if (!known) return error = "unknown key \"" + it.key() + "\"", false;
    }
    return true;
}

bool ReadUIGroups(UIComponent& c, const eng::Json& j, eng::LoadContext&, std::string& error) {
    if (!j.is_array()) return error = "expected a list of groups", false;
    c.uiGroups.clear();
    for (const eng::Json& item : j) {
        UIGroupDesc g;
        if (!ReadRecord(g, item, error,
                        {{"name", [&](const eng::Json& v) { return v.is_string() && (g.name = v, true); }},
                         {"depth", [&](const eng::Json& v) { return v.is_number_integer() && (g.depth = v, true); }}})) {
            return false;
        }
        if (g.name.empty()) return error = "a UI group needs a name", false;
        c.uiGroups.push_back(g);
    }
    return true;
}

void WriteUIGroups(const UIComponent& c, eng::Json& j, eng::SaveContext&) {
    j = eng::Json::array();
    for (const auto& g : c.uiGroups) j.push_back({{"name", g.name}, {"depth", g.depth}});
}

bool ReadSoundGroups(SoundComponent& c, const eng::Json& j, eng::LoadContext&, std::string& error) {
    if (!j.is_array()) return error = "expected a list of groups", false;
    c.soundGroups.clear();
    for (const eng::Json& item : j) {
        SoundGroupDesc g;
        if (!ReadRecord(
                g, item, error,
                {{"name", [&](const eng::Json& v) { return v.is_string() && (g.name = v, true); }},
                 {"agentCount",
                  [&](const eng::Json& v) { return v.is_number_integer() && (g.agentCount = v, g.agentCount > 0); }},
                 {"volume", [&](const eng::Json& v) { return v.is_number() && (g.volume = v, true); }},
                 {"mute", [&](const eng::Json& v) { return v.is_boolean() && (g.mute = v, true); }}})) {
            return false;
        }
        if (g.name.empty()) return error = "a sound group needs a name", false;
        c.soundGroups.push_back(g);
    }
    return true;
}

void WriteSoundGroups(const SoundComponent& c, eng::Json& j, eng::SaveContext&) {
    j = eng::Json::array();
    for (const auto& g : c.soundGroups) {
        j.push_back({{"name", g.name}, {"agentCount", g.agentCount}, {"volume", g.volume}, {"mute", g.mute}});
    }
}

bool ReadResourceMode(ResourceComponent& c, const eng::Json& j, eng::LoadContext&, std::string& error) {
    static const std::pair<const char*, ResourceMode> kModes[] = {{"Unspecified", ResourceMode::Unspecified},
                                                                  {"Package", ResourceMode::Package},
                                                                  {"Updatable", ResourceMode::Updatable},
                                                                  {"UpdatableWhilePlaying",
                                                                   ResourceMode::UpdatableWhilePlaying}};
    if (j.is_string()) {
        for (const auto& [name, mode] : kModes) {
            if (j.get<std::string>() == name) {
                c.resourceMode = mode;
                return true;
            }
        }
    }
    error = "expected Unspecified, Package, Updatable or UpdatableWhilePlaying";
    return false;
}

}  // namespace

void RegisterFrameworkComponents() {
    using eng::ComponentRegistry;
    ComponentRegistry::Register<BaseComponent>("BaseComponent")
        .Field("editorResourceMode", &BaseComponent::editorResourceMode)
        .Field("editorLanguage", &BaseComponent::editorLanguage)
        .Field("frameRate", &BaseComponent::frameRate);
    ComponentRegistry::Register<EventComponent>("EventComponent");
    ComponentRegistry::Register<FsmComponent>("FsmComponent");
    ComponentRegistry::Register<ProcedureComponent>("ProcedureComponent")
        .Field("availableProcedureTypeNames", &ProcedureComponent::availableProcedureTypeNames)
        .Field("entranceProcedureTypeName", &ProcedureComponent::entranceProcedureTypeName);
    ComponentRegistry::Register<ResourceComponent>("ResourceComponent")
        .Custom("resourceMode", ReadResourceMode, nullptr);
    ComponentRegistry::Register<ConfigComponent>("ConfigComponent");
    ComponentRegistry::Register<DataTableComponent>("DataTableComponent");
    ComponentRegistry::Register<LocalizationComponent>("LocalizationComponent")
        .Field("helperTypeName", &LocalizationComponent::helperTypeName);
    ComponentRegistry::Register<SettingComponent>("SettingComponent").Field("fileName", &SettingComponent::fileName);
    ComponentRegistry::Register<EntityComponent>("EntityComponent");
    ComponentRegistry::Register<UIComponent>("UIComponent")
        .Custom("uiGroups", ReadUIGroups, WriteUIGroups)
        .Field("uiGroupHelperTypeName", &UIComponent::uiGroupHelperTypeName);
    ComponentRegistry::Register<SoundComponent>("SoundComponent")
        .Custom("soundGroups", ReadSoundGroups, WriteSoundGroups);
    ComponentRegistry::Register<DataNodeComponent>("DataNodeComponent");
    ComponentRegistry::Register<DebuggerComponent>("DebuggerComponent");
    ComponentRegistry::Register<DownloadComponent>("DownloadComponent");
    ComponentRegistry::Register<FileSystemComponent>("FileSystemComponent");
    ComponentRegistry::Register<NetworkComponent>("NetworkComponent");
    ComponentRegistry::Register<ObjectPoolComponent>("ObjectPoolComponent");
    ComponentRegistry::Register<SceneComponent>("SceneComponent");
    ComponentRegistry::Register<WebRequestComponent>("WebRequestComponent");
}

}  // namespace fw
