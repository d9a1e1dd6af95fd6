#pragma once
// Loading scene files into the running game and unloading them: without waiting for frames (LoadScene) or over
// frames (LoadSceneAsync, UnloadSceneAsync), and the active scene. A scene is named either by a scene name, which
// stands for <data root>/Scenes/<name>.scene.json, or by the path of its file.
//
// An asynchronous operation moves in the frame's scene step (after the deferred destroys and the changes asked
// for during the frame): a load reads and parses its file in the step of the frame it was started in, builds its
// objects inactive in the next, and activates in a later step once its activation is allowed; an unload happens
// in its first step. Operations change the loaded scenes in the order they were started. Main thread only.
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The scene file a scene name or path stands for: a bare name ("Level1": no folder and no ".scene.json") is
// <data root>/Scenes/Level1.scene.json; anything else is a path, as given.
std::filesystem::path ResolveScenePath(const std::filesystem::path& nameOrPath);

// Loads a scene without waiting for frames: reads and builds it at once, then brings it in: in Single mode every
// other loaded scene is unloaded; the new scene becomes the active one when none is; its objects wake, then the
// scene-loaded signal fires. nullptr and `error` when the file cannot be read or names unknown types or fields;
// the loaded scenes are then as they were.
//
// Outside a frame (start-up, tests between ticks) it is all done when this returns. Asked for during a frame
// (from a hook, a routine, a listener, a click) the bringing-in waits for the frame's scene step, so nothing the
// frame is walking goes away under it: the returned scene reads IsLoaded() false and no other scene is unloaded
// until then (see scene_manager.h).
Scene* LoadScene(const std::filesystem::path& nameOrPath, LoadSceneMode mode, std::string* error);

// Starts loading a scene over frames. Its objects are built inactive and outside the loaded scenes; progress
// reaches AsyncOperation::kHeldProgress, and stays there while allowSceneActivation is false. On activation
// (Single mode: every other loaded scene is unloaded first) the scene becomes loaded, its objects wake
// (Awake, OnEnable), the scene-loaded notification fires, and only then does the operation read done with
// progress 1. A scene that cannot be found or parsed ends the operation done with an error, logged with the
// name and the reason; a missing file does so at once.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::filesystem::path& nameOrPath,
                                               LoadSceneMode mode = LoadSceneMode::Single);

// Starts unloading a loaded scene, found by its name or its file's name or path: in its first scene step
// everything in it is destroyed (OnDisable, OnDestroy), the active scene moves to another loaded scene, and the
// scene-unloaded notification fires. No such loaded scene (or the persistent scene) fails at once, logged.
std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

// The active scene: where new root objects go and whose settings apply. SetActiveScene refuses (false) a scene
// that is not loaded (nor waiting for the scene step to bring it in), and the persistent scene; asked for during
// a frame, the change happens in the frame's scene step.
bool SetActiveScene(Scene* scene);
Scene* GetActiveScene();
// Loaded scenes, the persistent one and scenes still loading excluded.
int LoadedSceneCount();

}  // namespace eng
