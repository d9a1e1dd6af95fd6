#pragma once
// fw::UIFormLogic: the behaviour of a UI form, a component on the root object of a form template. The UI
// component (framework/ui_component.h) opens, stacks, pools and closes forms and calls these hooks; game forms
// derive from it and call the base version first in every override.
//
// Lifetime of an instance: made on the first opening of its asset when no pooled instance is free, it gets
// OnInit once; every opening then runs OnOpen, every closing OnClose and OnRecycle, after which the instance
// waits in its asset's pool, inactive, for the next opening. Fields and child objects keep their state between
// closing and the next opening.
#include "engine/scene/component.h"
#include "framework/core/user_data.h"

#include <functional>
#include <string>
#include <string_view>

namespace fw {

class UIGroup;

class UIFormLogic : public eng::Component {
public:
    // The serial id of the present opening (from 1, one more per open request); 0 before the first.
    int SerialId() const { return m_serialId; }
    // The full asset name the form was opened with ("Assets/GameMain/Entities/UI/OptionsPanel.prefab").
    const std::string& UIFormAssetName() const { return m_assetName; }
    // The group the form is open in; null while it waits in the pool.
    fw::UIGroup* UIGroup() const { return m_group; }
    // 1 for the bottom form of its group, the group's form count for the top one; 0 while pooled.
    int DepthInUIGroup() const { return m_depthInGroup; }
    // Whether this form pauses the forms below it in its group while it covers them.
    bool PauseCoveredUIForm() const { return m_pauseCoveredUIForm; }
    // Open (between OnOpen and OnClose).
    bool Available() const { return m_available; }
    bool Visible() const { return m_visible; }
    bool Paused() const { return m_paused; }
    bool Covered() const { return m_covered; }

    // Once per instance, when the instance is made; before the first OnOpen.
    virtual void OnInit(const UserData& userData) {}
    // When the instance goes back to its pool, after OnClose.
    virtual void OnRecycle() {}
    // At every opening. The base shows the form's object.
    virtual void OnOpen(const UserData& userData);
    // At every closing; `isShutdown` when the framework closes it because the program ends. The base hides it.
    virtual void OnClose(bool isShutdown, const UserData& userData);
    // A form above opened with PauseCoveredUIForm: the form stops getting OnUpdate. The base hides it.
    virtual void OnPause();
    // The pausing form above has gone. The base shows the form again.
    virtual void OnResume();
    // Another form now lies above this one in its group.
    virtual void OnCover() {}
    // No form lies above this one any more.
    virtual void OnReveal() {}
    // The form was brought back to the top of its group.
    virtual void OnRefocus(const UserData& userData) {}
    // Every frame while open and not paused (seconds, scaled and real).
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // The form's depth in its group changed; also when it is first placed.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}
    // Shows or hides the form's object.
    virtual void InternalSetVisible(bool visible);

private:
    friend class UIComponent;
    friend class UIGroup;

    // Runs one hook of `form`; an exception from it is logged with the hook's and the form's names and goes no
    // further, so the bookkeeping around every hook always completes.
    static void RunHook(UIFormLogic& form, std::string_view hook, const std::function<void()>& call);

    int m_serialId = 0;
    std::string m_assetName;
    fw::UIGroup* m_group = nullptr;
    int m_depthInGroup = 0;
    bool m_pauseCoveredUIForm = false;
    bool m_available = false;
    bool m_visible = false;
    bool m_paused = false;
    bool m_covered = false;
};

}  // namespace fw
