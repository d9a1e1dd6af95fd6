#include "engine/scene/scene_loading.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace eng {

Scene* LoadScene(const std::filesystem::path& file, LoadSceneMode mode, std::string* error) {
    auto desc = LoadSceneFile(file);
    if (!desc) {
        if (error) *error = desc.Error();
        return nullptr;
    }
    SceneManager& scenes = SceneManager::Get();
    if (mode == LoadSceneMode::Single) {
        while (scenes.SceneCount() > 0) scenes.UnloadSceneNow(*scenes.GetSceneAt(0));
    }
    Scene& scene = scenes.CreateScene(desc->name, file.string());
    std::string why;
    if (!BuildScene(desc.Value(), scene, &why)) {
        scenes.UnloadSceneNow(scene);
        if (error) *error = why;
        return nullptr;
    }
    scenes.NotifySceneLoaded(scene, mode);
    return &scene;
}

}  // namespace eng
