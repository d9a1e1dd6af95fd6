/*
 * Connects the resource manager to the framework: waking configures it and teaches it to parse
 * templates, and a module registered then ticks its loads. Start adds the editor mode, which
 * depends on another component. Code that has no component at hand goes through
 * LoadThroughResources, which queues on the awake manager or reports the failure itself.
 */
#include "framework/resource_component.h"

#include "engine/core/application.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "framework/base_component.h"

namespace fw {

void ResourceComponent::Awake() {
    FrameworkComponent::Awake();
    m_resources.SetDataRoot(eng::Application::DataPath());
    m_resources.SetResourceMode(resourceMode);
    m_resources.RegisterAssetType<TemplateAsset>(
        [](const std::filesystem::path& file, std::string bytes, std::string* error) -> std::shared_ptr<TemplateAsset> {
            auto parsed = eng::ParseTemplate(bytes, file.string());
            // A parse failure leaves its text in `error` and yields null in place of an asset.
            if (!parsed) {
                *error = parsed.Error();
                return nullptr;
            }
            auto asset = std::make_shared<TemplateAsset>();
            asset->value = std::move(parsed.Value());
            return asset;
        });
    // The lambda holds a plain `this`, so OnDestroy has to remove the module before the component
    // goes.
    m_module = Framework::AddModule(ModuleOrder::Resource, [this](float e, float r) { m_resources.Update(e, r); });
}

void ResourceComponent::Start() {
    // The base component may wake after this one; by Start every framework component is awake.
    auto* base = Framework::GetComponent<BaseComponent>();
    // Without a base component the editor mode is off.
    m_resources.SetEditorMode(base && base->EditorResourceMode());
}

void ResourceComponent::LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData) {
    // The suffix test is case-sensitive, so a name ending in ".PREFAB" loads as text.
    if (assetName.ends_with(eng::kTemplateFileSuffix)) {
        LoadAsset<TemplateAsset>(std::move(assetName), 0, std::move(callbacks), std::move(userData));
    } else {
        LoadAsset<TextAsset>(std::move(assetName), 0, std::move(callbacks), std::move(userData));
    }
}

ResourceManager* Resources() {
    auto* component = Framework::GetComponent<ResourceComponent>();
    return component ? &component->Manager() : nullptr;
}

void LoadThroughResources(std::string assetName, std::type_index assetType, int priority, LoadAssetCallbacks callbacks,
                          UserData userData) {
    if (ResourceManager* resources = Resources()) {
        resources->LoadAsset(std::move(assetName), assetType, priority, std::move(callbacks), std::move(userData));
        return;
    }
    // `assetName` is still whole here: the move above sits in the branch that returned.
    const std::string message = fmt::format("Can not load '{}': {}.", assetName, kNoResourceManager);
    if (callbacks.failure) {
        eng::GuardedCall("A load-failure callback", callbacks.failure, assetName, LoadResourceStatus::AssetError,
                         message, userData);
    } else {
        eng::Log::Error("{}", message);
    }
}

void ResourceComponent::OnDestroy() {
    Framework::RemoveModule(m_module);
    FrameworkComponent::OnDestroy();
}

}  // namespace fw
