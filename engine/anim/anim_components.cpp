#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/component_fields.h"

namespace eng {
namespace {

// A controller named in a file must load: a broken one stops the file's loading with the reason, rather than
// leaving an animator that silently does nothing.
ValueCodec<std::string> ControllerCodec() {
    ValueCodec<std::string> codec = CodecOf<std::string>();
    codec.read = [](std::string& out, const FieldValue& j, LoadContext&, std::string& error) {
        if (!ReadString(out, j, error)) return false;
        if (out.empty()) return true;
        auto loaded = AnimatorController::Load(out);
        if (!loaded) return error = loaded.Error(), false;
        return true;
    };
    return codec;
}

}  // namespace

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Property(
            "controller", &Animator::Controller,
            [](Animator& a, std::string name) { a.SetController(std::move(name)); }, ControllerCodec())
        .Field("applyRootMotion", &Animator::m_applyRootMotion);
}

}  // namespace eng
