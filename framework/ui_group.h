#pragma once
// fw::UIGroup: one named layer of open forms with a depth among the groups, kept by the UI component. Its forms
// form a stack: the newest opened (or the last refocused) is on top and has the highest depth in the group.
// fw::UIGroupHelperBase: the component on a group's object through which a game places the group (its canvas
// order, for one); the UI component picks the helper type by its registered name.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/ui_form.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class UIGroupHelperBase : public eng::Component {
public:
    // The group's depth among the groups; called once when the group is made, before the helper starts.
    virtual void SetDepth(int depth) { m_depth = depth; }
    int Depth() const { return m_depth; }

private:
    int m_depth = 0;
};

class UIGroup {
public:
    UIGroup(std::string name, int depth, eng::SceneObject* object, UIGroupHelperBase* helper);

    const std::string& Name() const { return m_name; }
    int Depth() const { return m_depth; }
    // The group's object, parent of its forms' objects (open and pooled).
    eng::SceneObject* Object() const { return m_object.Get(); }
    UIGroupHelperBase* Helper() const { return m_helper.Get(); }

    int UIFormCount() const;
    // The top form, or null when the group is empty.
    UIFormLogic* CurrentUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    // The top-most open form of that asset (a full asset name).
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    // Top first.
    std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetAllUIForms() const;

private:
    friend class UIComponent;

    // Puts the form on top.
    void Add(UIFormLogic* form);
    void Remove(UIFormLogic* form);
    // Moves an open form to the top.
    void Refocus(UIFormLogic* form);
    // Gives every form its depth and its cover and pause state from the stack, running the hooks of the forms
    // whose state changed. Forms destroyed from outside drop out here.
    void Refresh();

    std::string m_name;
    int m_depth = 0;
    eng::Ref<eng::SceneObject> m_object;
    eng::Ref<UIGroupHelperBase> m_helper;
    std::vector<eng::Ref<UIFormLogic>> m_forms;  // top first
    std::uint64_t m_version = 0;                 // one more at every change of the stack
};

}  // namespace fw
