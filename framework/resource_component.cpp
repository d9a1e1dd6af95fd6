#include "framework/resource_component.h"

#include "engine/core/application.h"
#include "framework/base_component.h"

#include <memory>

namespace fw {

void ResourceComponent::Awake() {
    FrameworkComponent::Awake();
    m_resources.SetDataRoot(eng::Application::DataPath());
    m_resources.SetResourceMode(resourceMode);
    m_resources.RegisterAssetType<TemplateAsset>(
        [](const std::filesystem::path& file, std::string bytes, std::string* error) -> std::shared_ptr<TemplateAsset> {
            auto parsed = eng::ParseTemplate(bytes, file.string());
            if (!parsed) {
                *error = parsed.Error();
                return nullptr;
            }
            auto asset = std::make_shared<TemplateAsset>();
            asset->value = std::move(parsed.Value());
            return asset;
        });
    m_module = Framework::AddModule(ModuleOrder::Resource, [this](float e, float r) { m_resources.Update(e, r); });
}

void ResourceComponent::Start() {
    // The base component may wake after this one; by Start every framework component is awake.
    auto* base = Framework::GetComponent<BaseComponent>();
    m_resources.SetEditorMode(base && base->EditorResourceMode());
}

void ResourceComponent::LoadAsset(std::string assetName, LoadAssetCallbacks callbacks, UserData userData) {
    if (assetName.ends_with(eng::kTemplateFileSuffix)) {
        LoadAsset<TemplateAsset>(std::move(assetName), 0, std::move(callbacks), std::move(userData));
    } else {
        LoadAsset<TextAsset>(std::move(assetName), 0, std::move(callbacks), std::move(userData));
    }
}

namespace {

std::unique_ptr<ResourceManager>& Fallback() {
    static std::unique_ptr<ResourceManager> fallback;
    return fallback;
}

}  // namespace

ResourceManager& Resources() {
    if (auto* component = Framework::GetComponent<ResourceComponent>()) return component->Manager();
    std::unique_ptr<ResourceManager>& fallback = Fallback();
    if (!fallback) fallback = std::make_unique<ResourceManager>();
    fallback->SetDataRoot(eng::Application::DataPath());
    fallback->SetEditorMode(true);
    return *fallback;
}

void DropFallbackResources() {
    Fallback().reset();
}

void ResourceComponent::OnDestroy() {
    Framework::RemoveModule(m_module);
    FrameworkComponent::OnDestroy();
}

}  // namespace fw
