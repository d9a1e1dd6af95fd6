/*
 * Turns scene names and file paths into calls on the SceneManager subsystem and its load queue.
 * The synchronous load reads and builds the whole scene before handing it to the manager, while
 * the asynchronous calls only start an operation on the queue. Both loads first resolve the name
 * to a file; unloading by name searches the loaded scenes instead.
 */
#include "engine/scene/scene_loading.h"

#include "engine/core/application.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_load_queue.h"
#include "engine/scene/template.h"

namespace eng {
namespace {

// Tries the text as a scene name, then as a stored path, then as the path it resolves to, so a
// name wins over a path.
Scene* FindLoadedScene(std::string_view nameOrPath) {
    SceneManager& scenes = Subsystems::Get<SceneManager>();
    if (Scene* byName = scenes.GetSceneByName(nameOrPath)) return byName;
    if (Scene* byPath = scenes.GetSceneByPath(nameOrPath)) return byPath;
    return scenes.GetSceneByPath(ResolveScenePath(std::filesystem::path(nameOrPath)).string());
}

}  // namespace

std::filesystem::path ResolveScenePath(const std::filesystem::path& nameOrPath) {
    const std::string text = nameOrPath.string();
    const bool isPath = nameOrPath.has_parent_path() || text.ends_with(kSceneFileSuffix);
    // Empty input stays empty instead of turning into a file called just ".scene.json".
    if (isPath || text.empty()) return nameOrPath;
    return Application::DataPath() / "Scenes" / (text + std::string(kSceneFileSuffix));
}

Scene* LoadScene(const std::filesystem::path& nameOrPath, LoadSceneMode mode, std::string* error) {
    auto desc = LoadSceneFile(ResolveScenePath(nameOrPath));
    if (!desc) {
        if (error) *error = desc.Error();
        return nullptr;
    }
    auto built = BuildInactiveScene(desc.Value());
    if (!built) {
        if (error) *error = built.Error();
        return nullptr;
    }
    return &Subsystems::Get<SceneManager>().LoadBuiltScene(std::move(built.Value()), mode);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::filesystem::path& nameOrPath, LoadSceneMode mode) {
    return Subsystems::Get<SceneManager>().LoadQueue().Load(ResolveScenePath(nameOrPath), nameOrPath.string(), mode);
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath) {
    return Subsystems::Get<SceneManager>().LoadQueue().Unload(FindLoadedScene(nameOrPath), std::string(nameOrPath));
}

std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene) {
    // A null scene is still passed to the queue, under a placeholder name.
    return Subsystems::Get<SceneManager>().LoadQueue().Unload(scene, scene ? scene->Name() : std::string("(none)"));
}

bool SetActiveScene(Scene* scene) {
    return Subsystems::Get<SceneManager>().SetActiveScene(scene);
}

Scene* GetActiveScene() {
    return Subsystems::Get<SceneManager>().ActiveScene();
}

int LoadedSceneCount() {
    return Subsystems::Get<SceneManager>().SceneCount();
}

}  // namespace eng
