#pragma once
// The UI component: forms (template assets with a fw::UIFormLogic on their root) opened by asset name into
// named UI groups, stacked within each group, pooled per asset and ticked once per frame as the UI module.
//
// Objects: the component makes a root canvas object under its own object, and under it one object per group
// (from `uiGroups`, in that order), each carrying a group helper of the registered type named by
// `uiGroupHelperTypeName`. The groups exist from the component's Start (or from the first OpenUIForm before it).
// A form's instance lives under its group's object, open or pooled.
//
// Opening is always asynchronous: OpenUIForm hands out a serial id at once and no hook runs inside the call.
// When no pooled instance of the asset is free, the template loads through the resource component and a new
// instance is made when the load completes; otherwise the free instance is taken and opened at the next UI tick.
// A new instance gets OnInit, then every opening runs OnOpen; the group then gives each form its depth
// (OnDepthChanged) and covers (OnCover) and, when the new form asks for it, pauses (OnPause) the forms below.
// Closing runs OnClose and OnRecycle, puts the instance back in its pool (inactive), and the group reveals
// (OnReveal) and resumes (OnResume) what lies below. Every hook call is guarded: an exception from a form is
// logged and the bookkeeping goes on.
//
// Trace lines: "form_open" as a form opens and "form_close" as it closes, with "asset" (the template's stem,
// "OptionsPanel") and "serial". UI paths (eng::UIPath) may start at an open form by that stem. Main thread only.
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/template.h"
#include "framework/core/user_data.h"
#include "framework/framework_component.h"
#include "framework/ui_form.h"
#include "framework/ui_group.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct UIGroupDesc {
    std::string name;
    int depth = 0;  // order among the groups; higher draws above
};

class UIComponent : public FrameworkComponent {
public:
    // The groups to make, read once when they are made.
    std::vector<UIGroupDesc> uiGroups;
    // Registered component type of the group helpers (a fw::UIGroupHelperBase); empty: the framework's plain one.
    std::string uiGroupHelperTypeName;

    // Opens a form of `uiFormAssetName` (a full asset name, "Assets/GameMain/Entities/UI/OptionsPanel.prefab") in
    // group `uiGroupName` and returns its serial id (1, 2, 3...). `priority` orders the template load among
    // queued loads; with `pauseCoveredUIForm` the form pauses the forms below it while it covers them;
    // `userData` reaches OnInit and OnOpen. Returns 0 and logs an error when the group does not exist. A failed
    // template load, or a template without a form logic on its root, is reported through ReportAssetFailure,
    // ends that serial's loading and fires an OpenUIFormFailureEventArgs (framework/load_events.h) with
    // `userData`, so the opener can act on it.
    int OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserData userData = {});
    // Closes an open form (OnClose with `userData`); for a serial still loading, the opening is cancelled and no
    // hook runs. An unknown serial, or a form that is not open, is logged as an error.
    void CloseUIForm(int serialId, const UserData& userData = {});
    void CloseUIForm(UIFormLogic* uiForm, const UserData& userData = {});
    void CloseAllLoadedUIForms(const UserData& userData = {});
    // Brings an open form to the top of its group; then OnRefocus.
    void RefocusUIForm(UIFormLogic* uiForm, const UserData& userData = {});

    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    // The open form with that serial, or null.
    UIFormLogic* GetUIForm(int serialId) const;
    // An open form of that asset (the top-most in the first group that has one), or null.
    UIFormLogic* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<UIFormLogic*> GetUIForms(std::string_view uiFormAssetName) const;
    // Every open form, group by group, top first within a group.
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;

    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    int UIGroupCount() const { return static_cast<int>(m_groups.size()); }
    // The root canvas object, parent of the group objects; null before the groups are made.
    eng::SceneObject* Root() const { return m_root.Get(); }

    // Closes every open form with isShutdown set (no trace lines) and drops the loads in flight.
    void OnFrameworkShutdown() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct PendingOpen {
        std::string assetName;
        UIGroup* group = nullptr;
        bool pauseCoveredUIForm = false;
        UserData userData;
        int priority = 0;
        eng::Ref<UIFormLogic> pooled;  // a free instance taken for this opening
        bool loading = false;          // the template load is in flight
    };

    void SetUpGroups();
    void LoadTemplate(int serialId, PendingOpen& pending);
    void OnTemplateLoaded(int serialId, const eng::Template& tmpl);
    void OnTemplateFailed(int serialId, const std::string& assetName, const std::string& reason);
    // Reports an opening that failed and tells the opener through the event pool.
    void FailOpen(const std::string& assetName, const std::string& reason, const UserData& userData);
    // Places the instance (pooled, or new from `tmpl`) and opens it.
    void FinishOpen(int serialId, PendingOpen pending, const eng::Template* tmpl);
    void Close(UIFormLogic* form, bool isShutdown, const UserData& userData);
    UIFormLogic* TakeFromPool(const std::string& assetName);
    // The object of the open form whose template stem is `name`, for UI paths ("OptionsPanel/Start").
    eng::SceneObject* FindFormRoot(std::string_view name) const;
    void Tick(float elapseSeconds, float realElapseSeconds);

    eng::Ref<eng::SceneObject> m_root;
    std::vector<std::unique_ptr<UIGroup>> m_groups;
    bool m_groupsMade = false;
    std::map<int, PendingOpen> m_pending;                                           // by serial id
    std::map<std::string, std::vector<eng::Ref<UIFormLogic>>, std::less<>> m_pool;  // free instances by asset
    int m_serial = 0;
    int m_module = 0;
    eng::Connection m_pathResolver;
};

}  // namespace fw
