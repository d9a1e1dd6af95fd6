#pragma once
// Vostrel::GameEntry: the one place through which game code reaches the framework's components. The boot
// scene's FrameworkInit fills every accessor once, when the engine starts it; they never change afterwards.
// Each accessor answers nullptr until then, or when the boot scene lacks that component.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace fw {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
}  // namespace fw

namespace Vostrel {

class GameEntry : public eng::Component {
public:
    static fw::BaseComponent* Base() { return s_Base.Get(); }
    static fw::ConfigComponent* Config() { return s_Config.Get(); }
    static fw::DataNodeComponent* DataNode() { return s_DataNode.Get(); }
    static fw::DataTableComponent* DataTable() { return s_DataTable.Get(); }
    static fw::DebuggerComponent* Debugger() { return s_Debugger.Get(); }
    static fw::DownloadComponent* Download() { return s_Download.Get(); }
    static fw::EntityComponent* Entity() { return s_Entity.Get(); }
    static fw::EventComponent* Event() { return s_Event.Get(); }
    static fw::FileSystemComponent* FileSystem() { return s_FileSystem.Get(); }
    static fw::FsmComponent* Fsm() { return s_Fsm.Get(); }
    static fw::LocalizationComponent* Localization() { return s_Localization.Get(); }
    static fw::NetworkComponent* Network() { return s_Network.Get(); }
    static fw::ObjectPoolComponent* ObjectPool() { return s_ObjectPool.Get(); }
    static fw::ProcedureComponent* Procedure() { return s_Procedure.Get(); }
    static fw::ResourceComponent* Resource() { return s_Resource.Get(); }
    static fw::SceneComponent* Scene() { return s_Scene.Get(); }
    static fw::SettingComponent* Setting() { return s_Setting.Get(); }
    static fw::SoundComponent* Sound() { return s_Sound.Get(); }
    static fw::UIComponent* UI() { return s_UI.Get(); }
    static fw::WebRequestComponent* WebRequest() { return s_WebRequest.Get(); }

    // Asks the framework for each of its twenty components, in the order above, and keeps them.
    static void InitBuiltinComponents();

private:
    static inline eng::Ref<fw::BaseComponent> s_Base;
    static inline eng::Ref<fw::ConfigComponent> s_Config;
    static inline eng::Ref<fw::DataNodeComponent> s_DataNode;
    static inline eng::Ref<fw::DataTableComponent> s_DataTable;
    static inline eng::Ref<fw::DebuggerComponent> s_Debugger;
    static inline eng::Ref<fw::DownloadComponent> s_Download;
    static inline eng::Ref<fw::EntityComponent> s_Entity;
    static inline eng::Ref<fw::EventComponent> s_Event;
    static inline eng::Ref<fw::FileSystemComponent> s_FileSystem;
    static inline eng::Ref<fw::FsmComponent> s_Fsm;
    static inline eng::Ref<fw::LocalizationComponent> s_Localization;
    static inline eng::Ref<fw::NetworkComponent> s_Network;
    static inline eng::Ref<fw::ObjectPoolComponent> s_ObjectPool;
    static inline eng::Ref<fw::ProcedureComponent> s_Procedure;
    static inline eng::Ref<fw::ResourceComponent> s_Resource;
    static inline eng::Ref<fw::SceneComponent> s_Scene;
    static inline eng::Ref<fw::SettingComponent> s_Setting;
    static inline eng::Ref<fw::SoundComponent> s_Sound;
    static inline eng::Ref<fw::UIComponent> s_UI;
    static inline eng::Ref<fw::WebRequestComponent> s_WebRequest;
};

// The boot scene's component that fills GameEntry when the engine starts it.
class FrameworkInit : public eng::Component {
protected:
    void Start() override;
};

}  // namespace Vostrel
