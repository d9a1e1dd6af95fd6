/*
 * Opens, closes, pools and updates UI forms. An open request waits in m_pending under its serial
 * id, either for its template to load or, with a pooled form already reserved, for the next tick;
 * both ways meet in FinishOpen, which puts the form in its group and runs its hooks. Close takes
 * it out again and hands the hidden form to m_pool for a later request of that asset. Hooks can
 * close or destroy forms, so FinishOpen and Close hold the form by Ref across them, and a pending
 * entry leaves the map before its form's hooks run.
 */
#include "framework/ui_component.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_path.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "framework/resource_component.h"

namespace fw {

namespace {

// The short name trace lines and UI paths use: the template's stem ("OptionsPanel").
std::string FormShortName(const std::string& assetName) {
    return eng::AssetStem(assetName);
}

}  // namespace

void UIComponent::Awake() {
    FrameworkComponent::Awake();
    // The tick and the path resolver both capture a plain `this`; OnDestroy undoes both.
    m_module = Framework::AddModule(ModuleOrder::UI, [this](float e, float r) { Tick(e, r); });
    m_pathResolver = eng::UIPath::AddRootResolver([this](std::string_view name) { return FindFormRoot(name); });
}

void UIComponent::Start() {
    SetUpGroups();
}

void UIComponent::OnDestroy() {
    m_pathResolver.Disconnect();
    Framework::RemoveModule(m_module);
    FrameworkComponent::OnDestroy();
}

void UIComponent::SetUpGroups() {
    // OpenUIForm also calls this, so that a form asked for before Start finds its group; the flag
    // makes the later call do nothing.
    if (m_groupsMade) return;
    m_groupsMade = true;
    eng::SceneObject* root = eng::SceneObject::Create("UI Form Instances", GetSceneObject());
    root->AddComponent<eng::Canvas>();
    m_root = root;

    const eng::ComponentType* helperType = nullptr;
    if (!uiGroupHelperTypeName.empty()) {
        helperType = eng::ComponentRegistry::Find(uiGroupHelperTypeName);
        if (!helperType) {
            eng::Log::Error("UIComponent: unknown UI group helper type '{}'; the groups use the plain helper",
                            uiGroupHelperTypeName);
        }
    }
    for (const UIGroupDesc& desc : uiGroups) {
        if (GetUIGroup(desc.name)) {
            eng::Log::Error("UIComponent: UI group '{}' is listed twice; the first is kept", desc.name);
            continue;
        }
        eng::SceneObject* object = eng::SceneObject::Create(desc.name, root);
        object->UseTransform<eng::RectTransform>()->StretchOverParent();
        UIGroupHelperBase* helper = nullptr;
        if (helperType) {
            // The registered type may be some other kind of component, so the cast checks the made
            // one before the object takes it over; a wrong one is freed with `made` and the plain
            // helper below steps in.
            std::unique_ptr<eng::Component> made = helperType->create();
            if (dynamic_cast<UIGroupHelperBase*>(made.get())) {
                helper = static_cast<UIGroupHelperBase*>(object->AddComponent(std::move(made)));
            } else {
                eng::Log::Error("UIComponent: '{}' is not a UI group helper; group '{}' uses the plain helper",
                                uiGroupHelperTypeName, desc.name);
            }
        }
        if (!helper) helper = object->AddComponent<UIGroupHelperBase>();
        helper->SetDepth(desc.depth);
        m_groups.push_back(std::make_unique<UIGroup>(desc.name, desc.depth, object, helper));
    }
}

UIGroup* UIComponent::GetUIGroup(std::string_view name) const {
    for (const auto& group : m_groups) {
        if (group->Name() == name) return group.get();
    }
    return nullptr;
}

// Returns a serial id before the form is open, or 0 for an unknown group. With a pooled form the
// opening waits for Tick; otherwise a template load is queued, and a failure that comes at once,
// as without a resource manager, is reported before the caller has the id.
int UIComponent::OpenUIForm(std::string uiFormAssetName, std::string_view uiGroupName, int priority,
                            bool pauseCoveredUIForm, UserData userData) {
    SetUpGroups();
    UIGroup* group = GetUIGroup(uiGroupName);
    if (!group) {
        eng::Log::Error("UI form '{}' is not opened: there is no UI group '{}'", uiFormAssetName, uiGroupName);
        return 0;
    }
    const int serialId = ++m_serial;
    // The entry is filled before a load starts, because the callbacks find the request through it.
    PendingOpen& pending = m_pending[serialId];
    pending.assetName = std::move(uiFormAssetName);
    pending.group = group;
    pending.pauseCoveredUIForm = pauseCoveredUIForm;
    pending.priority = priority;
    pending.userData = std::move(userData);
    // Taking the form from the pool reserves it, so a second request for the same asset cannot get
    // it too.
    if (UIFormLogic* pooled = TakeFromPool(pending.assetName)) {
        pending.pooled = pooled;
    } else {
        LoadTemplate(serialId, pending);
    }
    return serialId;
}

void UIComponent::LoadTemplate(int serialId, PendingOpen& pending) {
    pending.loading = true;
    eng::Ref<UIComponent> self(this);
    LoadAssetCallbacks callbacks;
    callbacks.success = [self, serialId](const std::string& name, std::shared_ptr<Asset> asset, float,
                                         const UserData&) {
        UIComponent* component = self.Get();
        if (!component) return;
        auto* tmpl = dynamic_cast<TemplateAsset*>(asset.get());
        if (!tmpl) {
            component->OnTemplateFailed(serialId, name, "the asset is not a template");
            return;
        }
        component->OnTemplateLoaded(serialId, tmpl->value);
    };
    callbacks.failure = [self, serialId](const std::string& name, LoadResourceStatus, const std::string& error,
                                         const UserData&) {
        if (UIComponent* component = self.Get()) {
            component->OnTemplateFailed(serialId, name, error);
        } else {
            ReportAssetFailure(name, error);
        }
    };
    // Keep this last: without a resource manager the failure callback runs inside the call and
    // erases the entry `pending` refers to.
    LoadThroughResources(pending.assetName, typeid(TemplateAsset), pending.priority, std::move(callbacks));
}

void UIComponent::OnTemplateLoaded(int serialId, const eng::Template& tmpl) {
    auto it = m_pending.find(serialId);
    if (it == m_pending.end()) return;  // closed while loading
    // Moved out and erased first, since the hooks run by FinishOpen may open or close forms and
    // change the map.
    PendingOpen pending = std::move(it->second);
    m_pending.erase(it);
    FinishOpen(serialId, std::move(pending), &tmpl);
}

void UIComponent::OnTemplateFailed(int serialId, const std::string& assetName, const std::string& reason) {
    auto it = m_pending.find(serialId);
    if (it == m_pending.end()) {  // closed while loading: nobody waits for it any more
        ReportAssetFailure(assetName, reason);
        return;
    }
    const UserData userData = std::move(it->second.userData);
    m_pending.erase(it);
    FailOpen(assetName, reason, userData);
}

void UIComponent::FailOpen(const std::string& assetName, const std::string& reason, const UserData& userData) {
    ReportAssetFailure(assetName, reason);
    if (auto* events = Framework::GetComponent<EventComponent>()) {
        events->Fire(UserData(static_cast<const void*>(this)),
                     OpenUIFormFailureEventArgs::Create(assetName, reason, userData));
    }
}

// Hands out the form returned last. Forms destroyed while pooled are dropped on the way: with A, B
// and a destroyed C pooled in that order, C is discarded and B returned.
UIFormLogic* UIComponent::TakeFromPool(const std::string& assetName) {
    auto it = m_pool.find(assetName);
    if (it == m_pool.end()) return nullptr;
    auto& free = it->second;
    while (!free.empty()) {
        UIFormLogic* form = free.back().Get();
        free.pop_back();
        if (form && !form->IsDestroying() && form->GetSceneObject() && !form->GetSceneObject()->IsDestroying()) {
            return form;
        }
    }
    return nullptr;
}

// `tmpl` is needed when no pooled form is given, and may be null otherwise. A new form gets
// OnInit, then OnOpen; a pooled one gets OnOpen alone, with its fields set anew for this request.
void UIComponent::FinishOpen(int serialId, PendingOpen pending, const eng::Template* tmpl) {
    UIGroup* group = pending.group;
    eng::SceneObject* groupObject = group->Object();
    if (!groupObject) {
        eng::Log::Error("UI form '{}' is not opened: the object of UI group '{}' is gone", pending.assetName,
                        group->Name());
        return;
    }
    UIFormLogic* form = pending.pooled.Get();
    const bool isNew = form == nullptr;
    if (form) {
        // The pool is keyed by asset and not by group, so a form may come from a different one.
        if (form->GetSceneObject()->Parent() != groupObject) form->GetSceneObject()->SetParent(groupObject, false);
    } else {
        std::string error;
        eng::SceneObject* object = eng::Instantiate(*tmpl, groupObject, &error);
        if (!object) {
            FailOpen(pending.assetName, error, pending.userData);
            return;
        }
        form = object->GetComponent<UIFormLogic>();
        if (!form) {
            // The new object already sits in the scene under the group, so it is destroyed before
            // the failure is reported.
            eng::Destroy(object);
            FailOpen(pending.assetName, "the template's root object has no UI form logic", pending.userData);
            return;
        }
    }
    form->m_serialId = serialId;
    form->m_assetName = pending.assetName;
    form->m_pauseCoveredUIForm = pending.pauseCoveredUIForm;
    form->m_available = true;
    eng::Ref<UIFormLogic> ref(form);
    if (isNew) UIFormLogic::RunHook(*form, "OnInit", [&] { form->OnInit(pending.userData); });
    // OnInit may have destroyed the form.
    if (!ref) return;
    group->Add(form);
    form->GetSceneObject()->SetAsLastSibling();
    eng::Trace::Write("form_open", {{"asset", FormShortName(form->m_assetName)}, {"serial", serialId}});
    UIFormLogic::RunHook(*form, "OnOpen", [&] { form->OnOpen(pending.userData); });
    // OnOpen may already have closed the form; Close then refreshed the group itself.
    if (ref && form->m_group == group) group->Refresh();
}

// Cancels a request that has not opened yet, or closes an open form. A cancelled request runs no
// form hook and fires no event: its reserved form goes back to the pool unopened, and a template
// still loading finds no entry when it arrives.
void UIComponent::CloseUIForm(int serialId, const UserData& userData) {
    if (auto it = m_pending.find(serialId); it != m_pending.end()) {
        if (UIFormLogic* pooled = it->second.pooled.Get()) m_pool[it->second.assetName].push_back(pooled);
        m_pending.erase(it);
        return;
    }
    UIFormLogic* form = GetUIForm(serialId);
    if (!form) {
        eng::Log::Error("UI form {} is not closed: no form with that serial id is open or loading", serialId);
        return;
    }
    Close(form, false, userData);
}

void UIComponent::CloseUIForm(UIFormLogic* uiForm, const UserData& userData) {
    if (!uiForm || !uiForm->m_available || !uiForm->m_group) {
        eng::Log::Error("UI form '{}' is not closed: it is not open", uiForm ? uiForm->Name() : std::string("null"));
        return;
    }
    Close(uiForm, false, userData);
}

// Requests still pending are left alone and may open later. The list is a copy, since Close takes
// forms out of the groups it was gathered from.
void UIComponent::CloseAllLoadedUIForms(const UserData& userData) {
    for (UIFormLogic* form : GetAllLoadedUIForms()) {
        eng::Ref<UIFormLogic> ref(form);
        if (ref && form->m_available) Close(form, false, userData);
    }
}

void UIComponent::Close(UIFormLogic* form, bool isShutdown, const UserData& userData) {
    eng::Ref<UIFormLogic> ref(form);
    UIGroup* group = form->m_group;
    const int serialId = form->m_serialId;
    // Cleared before OnClose, so a hook that closes the same form by pointer is refused instead of
    // entering here again.
    form->m_available = false;
    UIFormLogic::RunHook(*form, "OnClose", [&] { form->OnClose(isShutdown, userData); });
    if (!ref) return;
    group->Remove(form);
    UIFormLogic::RunHook(*form, "OnRecycle", [&] { form->OnRecycle(); });
    if (!ref) return;
    // A logic that skipped the base OnClose still goes back to the pool hidden.
    form->m_visible = false;
    if (eng::SceneObject* object = form->GetSceneObject()) object->SetActive(false);
    // Pooled after both hooks, so a request made inside them for the same asset cannot get a form
    // that is still closing.
    m_pool[form->m_assetName].push_back(ref);
    // On shutdown the other open forms are closed as well, so the group is not refreshed in
    // between.
    if (isShutdown) return;
    eng::Trace::Write("form_close", {{"asset", FormShortName(form->m_assetName)}, {"serial", serialId}});
    group->Refresh();
}

void UIComponent::RefocusUIForm(UIFormLogic* uiForm, const UserData& userData) {
    if (!uiForm || !uiForm->m_available || !uiForm->m_group) {
        eng::Log::Error("UI form '{}' is not refocused: it is not open", uiForm ? uiForm->Name() : std::string("null"));
        return;
    }
    eng::Ref<UIFormLogic> ref(uiForm);
    UIGroup* group = uiForm->m_group;
    group->Refocus(uiForm);
    uiForm->GetSceneObject()->SetAsLastSibling();
    group->Refresh();
    // The refresh may have led to the form being closed or destroyed, so it is checked again
    // before OnRefocus.
    if (ref && uiForm->m_available) UIFormLogic::RunHook(*uiForm, "OnRefocus", [&] { uiForm->OnRefocus(userData); });
}

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return m_pending.count(serialId) > 0;
}

bool UIComponent::IsLoadingUIForm(std::string_view uiFormAssetName) const {
    for (const auto& [serial, pending] : m_pending) {
        if (pending.assetName == uiFormAssetName) return true;
    }
    return false;
}

UIFormLogic* UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : m_groups) {
        if (UIFormLogic* form = group->GetUIForm(serialId)) return form;
    }
    return nullptr;
}

UIFormLogic* UIComponent::GetUIForm(std::string_view uiFormAssetName) const {
    for (const auto& group : m_groups) {
        if (UIFormLogic* form = group->GetUIForm(uiFormAssetName)) return form;
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIComponent::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIFormLogic*> out;
    for (const auto& group : m_groups) {
        for (UIFormLogic* form : group->GetUIForms(uiFormAssetName)) out.push_back(form);
    }
    return out;
}

std::vector<UIFormLogic*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> out;
    for (const auto& group : m_groups) {
        for (UIFormLogic* form : group->GetAllUIForms()) out.push_back(form);
    }
    return out;
}

eng::SceneObject* UIComponent::FindFormRoot(std::string_view name) const {
    // Of several open forms with that name, the one drawn in front: the deepest group, then the top of it.
    const UIFormLogic* best = nullptr;
    for (const auto& group : m_groups) {
        for (UIFormLogic* form : group->GetAllUIForms()) {
            if (FormShortName(form->m_assetName) != name) continue;
            // With groups at depth 0 and 10 that both hold the name, the one at 10 wins; at equal
            // depth the group listed first keeps it.
            if (!best || group->Depth() > best->m_group->Depth()) best = form;
            break;
        }
    }
    return best ? best->GetSceneObject() : nullptr;
}

void UIComponent::Tick(float elapseSeconds, float realElapseSeconds) {
    // Openings from the pool wait for this tick so that no hook runs inside OpenUIForm. Only those asked for
    // before the tick began open now; the map is keyed by serial, so they open in the order they were asked.
    std::vector<int> ready;
    // Ids are gathered first because hooks run below may add or remove entries of m_pending.
    for (const auto& [serial, pending] : m_pending) {
        if (!pending.loading) ready.push_back(serial);
    }
    for (int serial : ready) {
        auto it = m_pending.find(serial);
        // A hook of a form opened earlier in this loop may have closed this request.
        if (it == m_pending.end() || it->second.loading) continue;
        if (!it->second.pooled) {
            // The pooled instance was destroyed meanwhile: make a new one from the template.
            LoadTemplate(serial, it->second);
            continue;
        }
        PendingOpen pending = std::move(it->second);
        m_pending.erase(it);
        FinishOpen(serial, std::move(pending), nullptr);
    }

    std::vector<eng::Ref<UIFormLogic>> forms;
    // Gathered after the openings, so a form opened just now can be updated in this same tick.
    // Refs are kept because one form's OnUpdate may destroy another.
    for (UIFormLogic* form : GetAllLoadedUIForms()) forms.emplace_back(form);
    for (const auto& ref : forms) {
        UIFormLogic* form = ref.Get();
        if (!form || !form->m_available || form->m_paused) continue;
        UIFormLogic::RunHook(*form, "OnUpdate", [&] { form->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
}

// Pending requests are dropped without a hook or an event, their reserved forms going back to the
// pool; the open forms then close with isShutdown set.
void UIComponent::OnFrameworkShutdown() {
    for (auto& [serial, pending] : m_pending) {
        if (UIFormLogic* pooled = pending.pooled.Get()) m_pool[pending.assetName].push_back(pooled);
    }
    m_pending.clear();
    for (UIFormLogic* form : GetAllLoadedUIForms()) {
        eng::Ref<UIFormLogic> ref(form);
        if (ref && form->m_available) Close(form, true, {});
    }
}

}  // namespace fw
