#pragma once
// eng::Scene: a named set of root objects, loaded from a scene file or made in code. The persistent scene
// holds the objects that survive scene loads.
#include "engine/core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

class Scene : public Object {
public:
    Scene(std::string name, std::string path);
    ~Scene() override;

    const std::string& Name() const { return m_name; }
    // The file it was loaded from; empty for scenes made in code.
    const std::string& Path() const { return m_path; }
    bool IsLoaded() const { return m_loaded; }
    int Handle() const { return m_handle; }

    int RootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<SceneObject*> GetRootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_roots; }
    // The first root object with that name, or nullptr.
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string m_name;
    std::string m_path;
    bool m_loaded = false;
    int m_handle = 0;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace eng
