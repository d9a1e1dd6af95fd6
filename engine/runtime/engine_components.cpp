#include "engine/runtime/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"

namespace eng {

void RegisterEngineComponents() {
    RegisterUIComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
}

}  // namespace eng
