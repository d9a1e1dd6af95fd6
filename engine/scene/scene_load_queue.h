#pragma once
// Internal: the scene loads and unloads in flight, owned by the scene manager and advanced once per frame in the
// frame's scene step. Game code uses scene_loading.h instead.
//
// A load reads and parses its file in its first step, builds the scene's objects inactive and outside the loaded
// scenes in its second, and activates in a later step once activation is allowed and every operation started
// before it is done. Everything happens on the main thread. Activation and unloading follow the order in which
// the operations were started.
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct SceneDesc;

// A scene whose objects are built but not yet woken, kept outside the loaded scenes until it activates.
struct BuiltScene {
    std::unique_ptr<Scene> scene;
    std::vector<bool> rootActive;  // each root's own active flag from the file, in root order
};

// Builds every object of `desc` into a new scene outside the loaded set, all roots inactive; nothing woken.
// SceneManager::LoadBuiltScene brings one in.
Result<BuiltScene> BuildInactiveScene(const SceneDesc& desc);

class SceneLoadQueue {
public:
    SceneLoadQueue();
    ~SceneLoadQueue();
    SceneLoadQueue(const SceneLoadQueue&) = delete;
    SceneLoadQueue& operator=(const SceneLoadQueue&) = delete;

    // `label` is what the caller named the scene by, for messages. A file that does not exist fails at once.
    std::shared_ptr<AsyncOperation> Load(std::filesystem::path file, std::string label, LoadSceneMode mode);
    // A scene that is not loaded (or is the persistent one) fails at once.
    std::shared_ptr<AsyncOperation> Unload(Scene* scene, std::string label);

    // One frame's scene step. Operations started during it take their first step in the next frame.
    void Step();
    // Ends every pending operation with an error and drops the scenes they built (the runtime is shutting down).
    void CancelAll(const std::string& reason);
    int PendingCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry;

    static std::shared_ptr<AsyncOperation> Failed(std::string label, std::string error);
    static void Fail(Entry& entry, const std::string& error);
    // Advances one entry; `earlierPending` says an operation started before it is not done yet.
    void Advance(Entry& entry, bool earlierPending);

    std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace eng
