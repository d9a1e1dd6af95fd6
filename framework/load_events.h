#pragma once
// The events the framework fires when a config, data table, dictionary or scene load ends, or a form fails to open.
// Each carries the asset name exactly as requested and the requester's user data, so a requester can tell its own loads
// apart.
#include "framework/core/event_manager.h"
#include "framework/core/reference_pool.h"

#include <string>

namespace fw {

template <class Kind>
class LoadSuccessEventArgs final : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<LoadSuccessEventArgs>(); }
    int Id() const override { return EventId(); }

    std::string assetName;
    float duration = 0;
    UserData userData;

    static LoadSuccessEventArgs* Create(std::string name, float seconds, UserData data) {
        auto* e = ReferencePool::Acquire<LoadSuccessEventArgs>();
        e->assetName = std::move(name);
        e->duration = seconds;
        e->userData = std::move(data);
        return e;
    }
    void Clear() override {
        assetName.clear();
        duration = 0;
        userData.reset();
    }
};

template <class Kind>
class LoadFailureEventArgs final : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<LoadFailureEventArgs>(); }
    int Id() const override { return EventId(); }

    std::string assetName;
    std::string errorMessage;
    UserData userData;

    static LoadFailureEventArgs* Create(std::string name, std::string error, UserData data) {
        auto* e = ReferencePool::Acquire<LoadFailureEventArgs>();
        e->assetName = std::move(name);
        e->errorMessage = std::move(error);
        e->userData = std::move(data);
        return e;
    }
    void Clear() override {
        assetName.clear();
        errorMessage.clear();
        userData.reset();
    }
};

struct ConfigLoad;
struct DataTableLoad;
struct DictionaryLoad;
struct SceneLoad;
struct SceneLoadProgress;
struct SceneLoadDependency;
struct UIFormOpen;

using LoadConfigSuccessEventArgs = LoadSuccessEventArgs<ConfigLoad>;
using LoadConfigFailureEventArgs = LoadFailureEventArgs<ConfigLoad>;
using LoadDataTableSuccessEventArgs = LoadSuccessEventArgs<DataTableLoad>;
using LoadDataTableFailureEventArgs = LoadFailureEventArgs<DataTableLoad>;
using LoadDictionarySuccessEventArgs = LoadSuccessEventArgs<DictionaryLoad>;
using LoadDictionaryFailureEventArgs = LoadFailureEventArgs<DictionaryLoad>;
using LoadSceneSuccessEventArgs = LoadSuccessEventArgs<SceneLoad>;
using LoadSceneFailureEventArgs = LoadFailureEventArgs<SceneLoad>;
// Progress and dependency events of scene loads; the loader that fires them comes with asynchronous scenes.
using LoadSceneUpdateEventArgs = LoadSuccessEventArgs<SceneLoadProgress>;
using LoadSceneDependencyAssetEventArgs = LoadSuccessEventArgs<SceneLoadDependency>;
// A form's opening that failed after OpenUIForm handed out its serial (its template did not load or is no
// form); the asset is the form's full asset name and the user data the opening's.
using OpenUIFormFailureEventArgs = LoadFailureEventArgs<UIFormOpen>;

}  // namespace fw
