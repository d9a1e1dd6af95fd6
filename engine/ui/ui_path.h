#pragma once
// eng::UIPath: finds a UI element by a path such as "MainForm/Content/Item0" and tells where it is on screen,
// for scripted clicks. The first name is a root: a name a registered root resolver knows (the framework's UI
// registers one that finds an open form by its asset name), or else a root object of a loaded scene ("Canvas");
// the rest is a child path below it. Resolvers are asked in the order they were added, then the scenes in
// SceneManager::AllScenes order; the first root under which the whole path leads to an element active in the
// hierarchy wins. Main thread only.
#include "engine/core/math.h"
#include "engine/core/signal.h"

#include <functional>
#include <optional>
#include <string_view>

namespace eng {

class SceneObject;

class UIPath {
public:
    // Returns the root object known by `name`, or null.
    using RootResolver = std::function<SceneObject*(std::string_view name)>;

    // The resolver is asked until its connection goes.
    static Connection AddRootResolver(RootResolver resolver);

    // The element at `path`, active in the hierarchy, or null. Every resolver is asked for the root (a resolver
    // that throws is logged and skipped), then the roots are tried in resolver order.
    static SceneObject* Find(std::string_view path);
    // The centre of that element's RectTransform in screen pixels from the bottom left; nothing when there is
    // no such active element or it has no RectTransform.
    static std::optional<Vector2> ScreenCenter(std::string_view path);
};

}  // namespace eng
