#include "engine/runtime/engine_components.h"

#include "engine/ui/ui_components.h"

namespace eng {

void RegisterEngineComponents() {
    RegisterUIComponents();
}

}  // namespace eng
