#pragma once
// Resources as a framework component: asynchronous loads of assets by name ("Assets/GameMain/...") from the
// data folder, with success and failure callbacks on the main thread. In package mode loads wait for the
// resource initialisation; in the editor resource mode they are served at once.
#include "engine/scene/template.h"
#include "framework/core/resource_manager.h"
#include "framework/framework_component.h"

namespace fw {

// An object template loaded as an asset (a ".prefab" file).
struct TemplateAsset : Asset {
    eng::Template value;
};

class ResourceComponent : public FrameworkComponent {
public:
    // The build's resource mode: "Package" on devices, the updatable modes for downloadable content.
    ResourceMode resourceMode = ResourceMode::Package;

    void InitResources(std::function<void()> onComplete) { m_resources.InitResources(std::move(onComplete)); }
    bool IsReady() const { return m_resources.IsReady(); }
    ResourceMode Mode() const { return m_resources.ResourceMode(); }

    template <class T>
    void LoadAsset(std::string assetName, int priority, LoadAssetCallbacks callbacks, UserData userData = {}) {
        m_resources.LoadAsset<T>(std::move(assetName), priority, std::move(callbacks), std::move(userData));
    }
    // An untyped load takes the type from the file: a template for ".prefab", text for anything else.
    void LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData = {});

    ResourceManager& Manager() { return m_resources; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ResourceManager m_resources;
    int m_module = 0;
};

// The resource manager every framework reader loads through: the awake resource component's, or null when none
// is awake (a scene without one, or a read issued before it woke). Nothing else would ever tick a load, so
// there is no stand-in: a load asked for then fails at once (LoadThroughResources, ReadDataAsset).
ResourceManager* Resources();

// Queues a load on Resources(). Without a manager the load fails at once, inside this call: `callbacks.failure`
// gets kNoResourceManager (without a failure callback that is logged as an error).
void LoadThroughResources(std::string assetName, std::type_index assetType, int priority, LoadAssetCallbacks callbacks,
                          UserData userData = {});

}  // namespace fw
