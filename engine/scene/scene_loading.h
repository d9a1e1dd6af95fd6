#pragma once
// Loading scene files into the running game. The load here is immediate; asynchronous loading with held
// activation builds on it.
#include "engine/scene/scene_manager.h"

#include <filesystem>
#include <string>

namespace eng {

// Loads the scene file at `file`: in Single mode every other loaded scene is unloaded first; the new scene
// becomes the active one when none is, then the scene-loaded notification fires. nullptr and `error` when
// the file cannot be read or names unknown types or fields.
Scene* LoadScene(const std::filesystem::path& file, LoadSceneMode mode, std::string* error);

}  // namespace eng
