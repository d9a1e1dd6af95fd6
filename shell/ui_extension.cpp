/*
 * Maps form ids to rows of the "UIForm" table and carries out open, find and close requests on the
 * framework's UI component. The id-based calls share one path: check the component, find the row,
 * turn its asset name into an asset path, then ask the framework about that asset. The UIFormId
 * overloads of opening and finding only cast and forward to the int versions. Separately,
 * MoveValue drives both animation routines, with the getter and setter chosen at compile time.
 */
#include "shell/ui_extension.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "framework/data_table_component.h"
#include "shell/asset_utility.h"
#include "shell/constant.h"
#include "shell/data_rows.h"
#include "shell/game_entry.h"
#include "shell/ui_form_base.h"

#include <algorithm>

namespace Vostrel {

namespace {

// Callers stop on false before any table lookup, so a null component gives this one message and
// not a second one about the table.
bool HasComponent(const fw::UIComponent* ui, std::string_view operation) {
    if (ui) return true;
    eng::Log::Error("UIExtension::{}: no UI component given", operation);
    return false;
}

// The row of `uiFormId` in the "UIForm" table, or null.
const DRUIForm* FindRow(int uiFormId) {
    fw::DataTableComponent* dataTables = GameEntry::DataTable();
    // A missing data table component is treated like a table that is not loaded: both give null
    // and the message below. An id without a row gives null silently.
    fw::DataTable<DRUIForm>* table = dataTables ? dataTables->GetDataTable<DRUIForm>() : nullptr;
    if (!table) {
        eng::Log::Error("UI form {}: the \"UIForm\" data table is not loaded", uiFormId);
        return nullptr;
    }
    return table->GetDataRow(uiFormId);
}

// The open form of the row's asset: anywhere for an empty group name, else in that group (none when the group
// does not exist).
fw::UIFormLogic* FindOpenForm(fw::UIComponent* ui, const DRUIForm& row, std::string_view uiGroupName) {
    // Forms are matched by asset, not by row id, so two rows that share an asset name would find
    // the same form.
    const std::string asset = AssetUtility::GetUIFormAsset(row.AssetName());
    if (uiGroupName.empty()) return ui->GetUIForm(asset);
    const fw::UIGroup* group = ui->GetUIGroup(uiGroupName);
    return group ? group->GetUIForm(asset) : nullptr;
}

}  // namespace

std::optional<int> UIExtension::OpenUIForm(fw::UIComponent* ui, UIFormId uiFormId, fw::UserData userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(fw::UIComponent* ui, int uiFormId, fw::UserData userData) {
    if (!HasComponent(ui, "OpenUIForm")) return std::nullopt;
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) return std::nullopt;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    // A form still loading counts as present. If a single-instance form is requested twice before
    // its load ends, the second call therefore returns nothing instead of opening a second copy.
    if (!row->AllowMultiInstance() && (ui->IsLoadingUIForm(asset) || ui->HasUIForm(asset))) return std::nullopt;
    // The asset string is moved away here, so it must not be used after this call.
    const int serialId = ui->OpenUIForm(std::move(asset), row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                                        row->PauseCoveredUIForm(), std::move(userData));
    // A serial id of 0 is the framework's refusal and is turned into an empty optional.
    if (serialId == 0) return std::nullopt;
    return serialId;
}

bool UIExtension::HasUIForm(fw::UIComponent* ui, UIFormId uiFormId, std::string_view uiGroupName) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(fw::UIComponent* ui, int uiFormId, std::string_view uiGroupName) {
    if (!HasComponent(ui, "HasUIForm")) return false;
    const DRUIForm* row = FindRow(uiFormId);
    // The row test comes first, so FindOpenForm is never given a missing row.
    return row && FindOpenForm(ui, *row, uiGroupName) != nullptr;
}

UIFormBase* UIExtension::GetUIForm(fw::UIComponent* ui, UIFormId uiFormId, std::string_view uiGroupName) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

UIFormBase* UIExtension::GetUIForm(fw::UIComponent* ui, int uiFormId, std::string_view uiGroupName) {
    if (!HasComponent(ui, "GetUIForm")) return nullptr;
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) return nullptr;
    // The cast gives null both for a form logic of another type and for a null result of the
    // search, so no separate check is needed.
    return dynamic_cast<UIFormBase*>(FindOpenForm(ui, *row, uiGroupName));
}

// Works from the form itself, so neither the table nor a row is needed.
void UIExtension::CloseUIForm(fw::UIComponent* ui, UIFormBase* uiForm) {
    if (!HasComponent(ui, "CloseUIForm")) return;
    ui->CloseUIForm(uiForm);
}

void UIExtension::CloseUIForm(fw::UIComponent* ui, UIFormId uiFormId, fw::UserData userData) {
    if (!HasComponent(ui, "CloseUIForm")) return;
    const DRUIForm* row = FindRow(static_cast<int>(uiFormId));
    if (!row) return;
    // The search covers all groups and yields one form, so a call closes at most one, even when
    // the row allows several instances.
    if (fw::UIFormLogic* form = ui->GetUIForm(AssetUtility::GetUIFormAsset(row->AssetName()))) {
        ui->CloseUIForm(form, userData);
    }
}

// The routine behind FadeToAlpha and SmoothValue: moves a value linearly from where it is to `target` over
// `duration` seconds, one step per frame (the first in the frame it starts), and ends exactly at `target`.
template <class T, float (T::*Get)() const, void (T::*Set)(float)>
static eng::Routine MoveValue(eng::Ref<T> owner, float target, float duration) {
    // The reference is tested before the first read, so a routine started on an object already
    // gone ends at once.
    if (!owner) co_return;
    float time = 0.0f;
    // Read once, so each step is computed from the same starting point and rounding does not build
    // up from frame to frame.
    const float start = (owner.Get()->*Get)();
    // From 0 to 1 over 0.5 seconds with frames of 0.2, time runs 0.2, 0.4, 0.6 and the value 0.4,
    // 0.8, 1, the last one held by the clamp. With a duration of 0 or less the loop is skipped, so
    // the division by duration never meets a zero.
    while (time < duration) {
        time += eng::Time::DeltaTime();
        (owner.Get()->*Set)(start + std::clamp(time / duration, 0.0f, 1.0f) * (target - start));
        co_await eng::EndOfFrame{};
        // The object may be destroyed while the routine is suspended, so it is tested after each
        // wait, before the next step or the final set touches it.
        if (!owner) co_return;
    }
    (owner.Get()->*Set)(target);
}

eng::Routine UIExtension::FadeToAlpha(eng::Ref<eng::CanvasGroup> canvasGroup, float alpha, float duration) {
    return MoveValue<eng::CanvasGroup, &eng::CanvasGroup::Alpha, &eng::CanvasGroup::SetAlpha>(canvasGroup, alpha,
                                                                                              duration);
}

eng::Routine UIExtension::SmoothValue(eng::Ref<eng::Slider> slider, float value, float duration) {
    return MoveValue<eng::Slider, &eng::Slider::Value, &eng::Slider::SetValue>(slider, value, duration);
}

}  // namespace Vostrel
