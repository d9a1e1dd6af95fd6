#include "engine/ui/ui_path.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct Entry {
    int id;
    UIPath::RootResolver resolver;
};

std::vector<Entry>& Resolvers() {
    static std::vector<Entry> resolvers;
    return resolvers;
}

int s_nextId = 1;

SceneObject* Below(SceneObject* root, std::string_view rest) {
    if (!root || root->IsDestroying()) return nullptr;
    SceneObject* found = rest.empty() ? root : root->Find(rest);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

int UIPath::AddRootResolver(RootResolver resolver) {
    const int id = s_nextId++;
    Resolvers().push_back({id, std::move(resolver)});
    return id;
}

void UIPath::RemoveRootResolver(int id) {
    std::erase_if(Resolvers(), [id](const Entry& e) { return e.id == id; });
}

SceneObject* UIPath::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (rootName.empty()) return nullptr;

    // A copy: a resolver may add or remove resolvers.
    const std::vector<Entry> resolvers = Resolvers();
    for (const Entry& entry : resolvers) {
        SceneObject* root = nullptr;
        try {
            root = entry.resolver ? entry.resolver(rootName) : nullptr;
        } catch (const std::exception& e) {
            Log::Error("A UI root resolver threw while looking for '{}': {}", rootName, e.what());
        } catch (...) {
            Log::Error("A UI root resolver threw while looking for '{}'", rootName);
        }
        if (SceneObject* found = Below(root, rest)) return found;
    }
    SceneManager* scenes = Subsystems::Find<SceneManager>();
    if (!scenes) return nullptr;
    for (Scene* scene : scenes->AllScenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->Name() != rootName) continue;
            if (SceneObject* found = Below(root.get(), rest)) return found;
        }
    }
    return nullptr;
}

std::optional<Vector2> UIPath::ScreenCenter(std::string_view path) {
    SceneObject* element = Find(path);
    auto* rect = element ? dynamic_cast<RectTransform*>(element->GetTransform()) : nullptr;
    if (!rect) return std::nullopt;
    return rect->ScreenCenter();
}

}  // namespace eng
