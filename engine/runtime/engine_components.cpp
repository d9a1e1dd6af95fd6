/*
 * Hands one registration call on to the UI, physics, animation and render subsystems, before the
 * runtime's constructor provides its scenes.
 */
#include "engine/runtime/engine_components.h"

#include "engine/anim/anim_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"

namespace eng {

void RegisterEngineComponents() {
    RegisterUIComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
}

}  // namespace eng
