#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/scene/component_fields.h"

namespace eng {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Property("controller", &Animator::Controller, [](Animator& a, std::string name) {
            a.SetController(std::move(name));
        })
        .Field("applyRootMotion", &Animator::m_applyRootMotion);
}

}  // namespace eng
