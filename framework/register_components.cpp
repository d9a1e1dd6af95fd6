/*
 * Gives the engine's registry a name for each framework component type and the fields a scene may
 * set on it. The UI and sound group lists need codecs of their own, which are built here. Reading
 * goes from GroupList, which walks the list, to ReadRecord, which matches an object's keys to
 * readers, and on to the small readers of one value. The first problem ends the read, and its
 * message goes back through the shared error string.
 */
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

#include <limits>

namespace fw {

namespace {

using eng::FieldValue;
using eng::FieldWriter;

// Reads an object whose keys are all listed; each reader takes its value and says whether it fits.
bool ReadRecord(const FieldValue& j, std::string& error,
                std::initializer_list<std::pair<const char*, std::function<bool(const FieldValue&)>>> fields) {
    // The comma expression stores the message and then yields false, so a failure fits in one
    // return.
    if (!j.IsObject()) return error = "expected an object", false;
    // A key that no reader claims is an error, but a listed key may be absent: a sound group with
    // just a name passes, and its other members keep the values it was built with.
    return j.ForEachMember([&](std::string_view key, const FieldValue& value) {
        for (const auto& [name, read] : fields) {
            if (key != name) continue;
            // Readers answer only yes or no, so the message is made here: an agentCount of 0 ends
            // as bad value for "agentCount".
            if (!read(value)) return error = std::string("bad value for \"") + name + "\"", false;
            return true;
        }
        return error = "unknown key \"" + std::string(key) + "\"", false;
    });
}

bool ReadInt(int& out, const FieldValue& v) {
    // The range is checked before the cast, so with a 32-bit int 2147483648 is refused instead of
    // being narrowed, and out keeps its old value.
    if (!v.IsInteger() || !v.FitsInteger(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return false;
    out = static_cast<int>(v.AsInteger());
    return true;
}

// A list of groups: each element an object that `read` checks (naming the group kind), written back by `write`.
template <class G>
eng::ValueCodec<std::vector<G>> GroupList(std::string kind,
                                          std::function<bool(G&, const FieldValue&, std::string&)> read,
                                          std::function<void(const G&, FieldWriter&)> write) {
    // The lambdas capture copies of kind, read and write because the codec is used after this call
    // has returned.
    eng::ValueCodec<std::vector<G>> codec;
    codec.read = [kind, read](std::vector<G>& out, const FieldValue& j, eng::LoadContext&, std::string& error) {
        if (!j.IsList()) return error = "expected a list of groups", false;
        // The list read replaces what out held. If the second element fails, out holds just the
        // first, so the returned flag decides whether the result counts.
        out.clear();
        for (std::size_t i = 0; i < j.Size(); ++i) {
            // A new G for each element, so a key left out here cannot pick up the previous group's
            // value.
            G g;
            if (!read(g, j.At(i), error)) return false;
            // Catches an empty name and a missing one alike, since ReadRecord lets the key be
            // absent.
            if (g.name.empty()) return error = "a " + kind + " group needs a name", false;
            out.push_back(g);
        }
        return true;
    };
    codec.write = [write](const std::vector<G>& groups, FieldWriter& j, eng::SaveContext&) {
        j.SetList();
        for (const G& g : groups) {
            FieldWriter item = j.Append();
            // The name is common to both group kinds and written here, so `write` adds only the
            // kind's own members. The readers differ: each must list "name" itself, or ReadRecord
            // would refuse it as an unknown key.
            item.Member("name").SetString(g.name);
            write(g, item);
        }
    };
    return codec;
}

// Accepts an empty string; GroupList refuses that afterwards with a clearer message.
bool ReadName(std::string& out, const FieldValue& v) {
    if (!v.IsString()) return false;
    out = v.AsString();
    return true;
}

// The inner readers capture g by reference, which holds because ReadRecord runs them before it
// returns. A depth may be any int, negative ones included.
eng::ValueCodec<std::vector<UIGroupDesc>> UIGroupsCodec() {
    return GroupList<UIGroupDesc>(
        "UI",
        [](UIGroupDesc& g, const FieldValue& j, std::string& error) {
            return ReadRecord(j, error,
                              {{"name", [&](const FieldValue& v) { return ReadName(g.name, v); }},
                               {"depth", [&](const FieldValue& v) { return ReadInt(g.depth, v); }}});
        },
        [](const UIGroupDesc& g, FieldWriter& item) { item.Member("depth").SetInteger(g.depth); });
}

// An agentCount below 1 is refused after ReadInt has stored it, which does no harm because
// GroupList drops the group on failure. The reader of mute ends in a comma and true: without that,
// its result would be the assigned value, and a valid false would be refused.
eng::ValueCodec<std::vector<SoundGroupDesc>> SoundGroupsCodec() {
    return GroupList<SoundGroupDesc>(
        "sound",
        [](SoundGroupDesc& g, const FieldValue& j, std::string& error) {
            return ReadRecord(
                j, error,
                {{"name", [&](const FieldValue& v) { return ReadName(g.name, v); }},
                 {"agentCount", [&](const FieldValue& v) { return ReadInt(g.agentCount, v) && g.agentCount > 0; }},
                 {"volume",
                  [&](const FieldValue& v) {
                      // ReadFloat's own message is dropped, since ReadRecord writes the error when
                      // a reader fails.
                      std::string ignored;
                      return eng::ReadFloat(g.volume, v, ignored);
                  }},
                 {"mute", [&](const FieldValue& v) { return v.IsBool() && (g.mute = v.AsBool(), true); }}});
        },
        [](const SoundGroupDesc& g, FieldWriter& item) {
            // These keys must match the ones the reader lists, or a written group would be refused
            // when read back.
            item.Member("agentCount").SetInteger(g.agentCount);
            item.Member("volume").SetNumber(g.volume);
            item.Member("mute").SetBool(g.mute);
        });
}

}  // namespace

void RegisterFrameworkComponents() {
    using eng::ComponentRegistry;
    // Scene files refer to these strings and not to the C++ names, so a string changed here has to
    // change in the scenes too.
    ComponentRegistry::Register<BaseComponent>("BaseComponent")
        .Field("editorResourceMode", &BaseComponent::editorResourceMode)
        .Field("editorLanguage", &BaseComponent::editorLanguage)
        .Field("frameRate", &BaseComponent::frameRate);
    ComponentRegistry::Register<EventComponent>("EventComponent");
    ComponentRegistry::Register<FsmComponent>("FsmComponent");
    ComponentRegistry::Register<ProcedureComponent>("ProcedureComponent")
        .Field("availableProcedureTypeNames", &ProcedureComponent::availableProcedureTypeNames)
        .Field("entranceProcedureTypeName", &ProcedureComponent::entranceProcedureTypeName);
    // Pairs each mode with its text in a scene file; a new ResourceMode needs a pair here before a
    // scene can name it.
    ComponentRegistry::Register<ResourceComponent>("ResourceComponent")
        .Field("resourceMode", &ResourceComponent::resourceMode,
               eng::NamedEnum<ResourceMode>({{ResourceMode::Unspecified, "Unspecified"},
                                             {ResourceMode::Package, "Package"},
                                             {ResourceMode::Updatable, "Updatable"},
                                             {ResourceMode::UpdatableWhilePlaying, "UpdatableWhilePlaying"}}));
    ComponentRegistry::Register<ConfigComponent>("ConfigComponent");
    ComponentRegistry::Register<DataTableComponent>("DataTableComponent");
    ComponentRegistry::Register<LocalizationComponent>("LocalizationComponent")
        .Field("helperTypeName", &LocalizationComponent::helperTypeName);
    ComponentRegistry::Register<SettingComponent>("SettingComponent").Field("fileName", &SettingComponent::fileName);
    ComponentRegistry::Register<EntityComponent>("EntityComponent");
    // The group list is given its codec explicitly because its elements are structs with rules of
    // their own, while the helper name is a plain field.
    ComponentRegistry::Register<UIComponent>("UIComponent")
        .Field("uiGroups", &UIComponent::uiGroups, UIGroupsCodec())
        .Field("uiGroupHelperTypeName", &UIComponent::uiGroupHelperTypeName);
    ComponentRegistry::Register<SoundComponent>("SoundComponent")
        .Field("soundGroups", &SoundComponent::soundGroups, SoundGroupsCodec());
    // From here on the types are registered by name alone, with no fields for a scene to set.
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
