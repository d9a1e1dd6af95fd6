#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"

namespace eng {

void RegisterEngineComponents() {
    // The engine's own components (canvases, renderers, colliders...) register here as they arrive.
    RegisterUIComponents();
}

}  // namespace eng
