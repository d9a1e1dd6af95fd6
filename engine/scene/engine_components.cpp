#include "engine/scene/component_registry.h"

namespace eng {

void RegisterEngineComponents() {
    // The engine's own components (canvases, renderers, colliders...) register here as they arrive.
}

}  // namespace eng
