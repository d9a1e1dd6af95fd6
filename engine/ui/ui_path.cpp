#include "engine/ui/ui_path.h"

#include "engine/core/ref.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Each resolver adds the root it knows by the name, if any, to the list.
Signal<std::string_view, std::vector<Ref<SceneObject>>&>& Resolvers() {
    static Signal<std::string_view, std::vector<Ref<SceneObject>>&> resolvers{"A UI root resolver"};
    return resolvers;
}

SceneObject* Below(SceneObject* root, std::string_view rest) {
    if (!root || root->IsDestroying()) return nullptr;
    SceneObject* found = rest.empty() ? root : root->Find(rest);
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

}  // namespace

Connection UIPath::AddRootResolver(RootResolver resolver) {
    return Resolvers().Connect(
        [resolver = std::move(resolver)](std::string_view name, std::vector<Ref<SceneObject>>& roots) {
            if (!resolver) return;
            if (SceneObject* root = resolver(name)) roots.emplace_back(root);
        });
}

SceneObject* UIPath::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (rootName.empty()) return nullptr;

    std::vector<Ref<SceneObject>> roots;
    Resolvers().EmitFrom([rootName] { return fmt::format("A UI root resolver looking for '{}'", rootName); },
                         rootName, roots);
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* found = Below(root.Get(), rest)) return found;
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
