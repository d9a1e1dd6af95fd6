/*
 * Gives the base open, close, pause and resume hooks their effect, which is to show or hide the
 * form's object through the virtual InternalSetVisible, so a form that overrides it changes all
 * four.
 */
#include "framework/ui_form.h"

#include "engine/core/guarded_call.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

namespace fw {

void UIFormLogic::OnOpen(const UserData& userData) {
    InternalSetVisible(true);
}

void UIFormLogic::OnClose(bool isShutdown, const UserData& userData) {
    InternalSetVisible(false);
}

void UIFormLogic::OnPause() {
    InternalSetVisible(false);
}

void UIFormLogic::OnResume() {
    InternalSetVisible(true);
}

void UIFormLogic::InternalSetVisible(bool visible) {
    // Kept even when there is no object to switch.
    m_visible = visible;
    if (GetSceneObject()) GetSceneObject()->SetActive(visible);
}

void UIFormLogic::RunHook(UIFormLogic& form, std::string_view hook, const std::function<void()>& call) {
    eng::GuardedCall([&] { return fmt::format("UI form '{}' (serial {}) in {}", form.Name(), form.m_serialId, hook); },
                     call);
}

}  // namespace fw
