/*
 * Owns a scene's root objects and looks them up, passing over those already being destroyed.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_object.h"

namespace eng {

Scene::Scene(std::string name, std::string path) : m_name(std::move(name)), m_path(std::move(path)) {}

// Destroys the roots last to first, an order the vector's own destructor does not promise.
Scene::~Scene() {
    while (!m_roots.empty()) m_roots.pop_back();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_roots.size());
    for (const auto& root : m_roots) {
        // Objects being destroyed remain in m_roots, so RootCount can exceed this list's size.
        if (!root->IsDestroying()) out.push_back(root.get());
    }
    return out;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : m_roots) {
        if (root->Name() == name && !root->IsDestroying()) return root.get();
    }
    return nullptr;
}

}  // namespace eng
