#pragma once
// Vostrel::UIExtension: the game's way to open, find and close forms by Vostrel::UIFormId (or its number)
// through the "UIForm" data table, and two small routines that fade a canvas group or slide a slider.
//
// Each helper takes the framework's UI component first; a null component, or a "UIForm" table that is not
// loaded, is logged as an error and counts as no row. An id without a row opens, finds and closes nothing,
// without a message. Main thread only.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/core/user_data.h"
#include "framework/ui_component.h"
#include "shell/ui_form_id.h"

#include <optional>
#include <string_view>

namespace eng {
class CanvasGroup;
class Slider;
}  // namespace eng

namespace Vostrel {

class UIFormBase;

class UIExtension {
public:
    // Opens the row's form in the row's group with the form-asset load priority and the row's pause flag;
    // `userData` reaches the form's OnInit and OnOpen. Returns the framework's serial id; nothing when there is
    // no row, when the row does not allow several instances and a form of its asset is loading or open, or when
    // the framework refuses the request.
    static std::optional<int> OpenUIForm(fw::UIComponent* ui, UIFormId uiFormId, fw::UserData userData = {});
    static std::optional<int> OpenUIForm(fw::UIComponent* ui, int uiFormId, fw::UserData userData = {});

    // Whether a form of the row's asset is open: anywhere with an empty group name, else in that group (false
    // when there is no such group).
    static bool HasUIForm(fw::UIComponent* ui, UIFormId uiFormId, std::string_view uiGroupName = {});
    static bool HasUIForm(fw::UIComponent* ui, int uiFormId, std::string_view uiGroupName = {});
    // The open form of the row's asset (anywhere, or in the named group) as its UIFormBase; null when there is
    // none, when the group does not exist, or when the form's logic is not a UIFormBase.
    static UIFormBase* GetUIForm(fw::UIComponent* ui, UIFormId uiFormId, std::string_view uiGroupName = {});
    static UIFormBase* GetUIForm(fw::UIComponent* ui, int uiFormId, std::string_view uiGroupName = {});

    // Closes the framework form that carries `uiForm`.
    static void CloseUIForm(fw::UIComponent* ui, UIFormBase* uiForm);
    // Closes the open form of the row's asset, whatever its serial id, passing `userData` to its OnClose;
    // nothing when none is open.
    static void CloseUIForm(fw::UIComponent* ui, UIFormId uiFormId, fw::UserData userData = {});

    // Moves the group's alpha from its present value to `alpha` over `duration` seconds of game time, one step
    // per frame (the first in the frame it starts, each later one at the end of a frame), then sets `alpha`
    // exactly; a duration of 0 or less sets it at once. Ends early when the group is destroyed.
    static eng::Routine FadeToAlpha(eng::Ref<eng::CanvasGroup> canvasGroup, float alpha, float duration);
    // The same over a slider's value.
    static eng::Routine SmoothValue(eng::Ref<eng::Slider> slider, float value, float duration);
};

}  // namespace Vostrel
