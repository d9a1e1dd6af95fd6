/*
 * Holds the parts of SdkTemplate that do not depend on a view's type, while the header's templates
 * add the typed steps. Make calls Load first and RefuseScriptless only when the new object lacks
 * its script.
 */
#include "sdk/sdk_template.h"

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"

eng::SceneObject* SdkTemplate::FindCanvas(std::string_view purpose) {
    auto* scenes = eng::Subsystems::Find<eng::SceneManager>();
    // A missing scene manager is treated like a missing canvas: one warning and null, which the
    // caller has to check.
    eng::SceneObject* canvas = scenes ? scenes->FindObject(kCanvasName) : nullptr;
    if (!canvas) eng::Log::Warn("No scene object \"{}\" to put {} under; nothing is shown", kCanvasName, purpose);
    return canvas;
}

std::string SdkTemplate::PressedName() {
    const eng::SceneObject* selected = eng::EventSystem::CurrentSelected();
    return selected ? selected->Name() : std::string();
}

eng::Result<eng::Template> SdkTemplate::Load(const std::string& assetName) {
    auto file = eng::ResolveAssetPath(assetName);
    if (!file.Ok()) {
        eng::Log::Error("The SDK template \"{}\": {}", assetName, file.Error());
        // The path result and the template result are different types, so the error is wrapped
        // again for the caller.
        return eng::Result<eng::Template>::Fail(file.Error());
    }
    auto loaded = eng::LoadTemplateFile(file.Value());
    if (!loaded.Ok()) eng::Log::Error("The SDK template \"{}\": {}", assetName, loaded.Error());
    return loaded;
}

void SdkTemplate::RefuseScriptless(const std::string& assetName, eng::SceneObject* object) {
    eng::Log::Error("The SDK template \"{}\" has no view script on its root", assetName);
    // Removes the object that was just instantiated, so that no view without a working script
    // stays in the scene.
    eng::Destroy(object);
}

void SdkTemplate::DestroyObject(eng::SceneObject* object) {
    eng::Destroy(object);
}
