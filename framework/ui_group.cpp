/*
 * Keeps one group's stack as a vector, top first, and works out depth, cover and pause from a
 * form's place in it. Add, Remove and Refocus only edit the stack and raise m_version; no hook
 * runs and the other forms keep their old state until Refresh walks the stack. The lookups skip
 * references whose form has been destroyed, since those stay in the vector until the next Refresh.
 */
#include "framework/ui_group.h"

#include <algorithm>

namespace fw {

UIGroup::UIGroup(std::string name, int depth, eng::SceneObject* object, UIGroupHelperBase* helper)
    : m_name(std::move(name)), m_depth(depth), m_object(object), m_helper(helper) {}

int UIGroup::UIFormCount() const {
    return static_cast<int>(std::count_if(m_forms.begin(), m_forms.end(), [](const auto& f) { return bool(f); }));
}

UIFormLogic* UIGroup::CurrentUIForm() const {
    for (const auto& f : m_forms) {
        if (f) return f.Get();
    }
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (const auto& f : m_forms) {
        if (f && f->SerialId() == serialId) return f.Get();
    }
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(std::string_view assetName) const {
    for (const auto& f : m_forms) {
        if (f && f->UIFormAssetName() == assetName) return f.Get();
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(std::string_view assetName) const {
    std::vector<UIFormLogic*> out;
    for (const auto& f : m_forms) {
        if (f && f->UIFormAssetName() == assetName) out.push_back(f.Get());
    }
    return out;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> out;
    for (const auto& f : m_forms) {
        if (f) out.push_back(f.Get());
    }
    return out;
}

void UIGroup::Add(UIFormLogic* form) {
    form->m_group = this;
    m_forms.insert(m_forms.begin(), eng::Ref<UIFormLogic>(form));
    ++m_version;
}

void UIGroup::Remove(UIFormLogic* form) {
    std::erase_if(m_forms, [form](const auto& f) { return f.Get() == form; });
    form->m_group = nullptr;
    // Depths handed out by Refresh start at 1, so this 0 makes a form that is added again differ
    // from its new depth and get OnDepthChanged, even when it lands at the same depth as before.
    form->m_depthInGroup = 0;
    // Cleared without OnResume or OnReveal, so a form leaves the group with clean flags but hears
    // nothing of it here.
    form->m_paused = false;
    form->m_covered = false;
    ++m_version;
}

void UIGroup::Refocus(UIFormLogic* form) {
    auto it = std::find_if(m_forms.begin(), m_forms.end(), [form](const auto& f) { return f.Get() == form; });
    if (it == m_forms.end()) return;
    // Moves the one form to the front and keeps the order of the rest: refocusing C in [A, B, C]
    // gives [C, A, B].
    std::rotate(m_forms.begin(), it, it + 1);
    ++m_version;
}

void UIGroup::Refresh() {
    std::erase_if(m_forms, [](const auto& f) { return !f; });
    const std::uint64_t version = m_version;
    // A copy: a hook may close or refocus forms of this group. That change runs a refresh of its own, which then
    // stands, so this pass stops at once.
    const std::vector<eng::Ref<UIFormLogic>> forms = m_forms;
    auto changed = [&] { return m_version != version; };
    // Counts down from the top, so three forms get 3, 2 and 1.
    int depth = static_cast<int>(forms.size());
    bool pause = false;
    bool cover = false;
    for (const auto& ref : forms) {
        UIFormLogic* form = ref.Get();
        if (!form) continue;
        const int formDepth = depth--;
        if (form->m_depthInGroup != formDepth) {
            form->m_depthInGroup = formDepth;
            UIFormLogic::RunHook(*form, "OnDepthChanged", [&] { form->OnDepthChanged(m_depth, formDepth); });
            if (changed()) return;
        }
        // Pausing reaches every form below the one that asks for it. In [A, B, C] where only B
        // pauses, A is uncovered, B is covered but keeps running, and C is both covered and
        // paused.
        if (pause) {
            if (!form->m_covered) {
                // Each flag is set before its hook runs, so a refresh started inside the hook
                // takes the change as made and does not run the hook again.
                form->m_covered = true;
                UIFormLogic::RunHook(*form, "OnCover", [&] { form->OnCover(); });
                if (changed()) return;
            }
            if (!form->m_paused) {
                form->m_paused = true;
                UIFormLogic::RunHook(*form, "OnPause", [&] { form->OnPause(); });
                if (changed()) return;
            }
            continue;
        }
        if (form->m_paused) {
            form->m_paused = false;
            UIFormLogic::RunHook(*form, "OnResume", [&] { form->OnResume(); });
            if (changed()) return;
        }
        // Set after the form's own state is settled, so a form pauses only those below it, not
        // itself.
        if (form->m_pauseCoveredUIForm) pause = true;
        if (cover) {
            if (!form->m_covered) {
                form->m_covered = true;
                UIFormLogic::RunHook(*form, "OnCover", [&] { form->OnCover(); });
                if (changed()) return;
            }
        } else {
            if (form->m_covered) {
                form->m_covered = false;
                UIFormLogic::RunHook(*form, "OnReveal", [&] { form->OnReveal(); });
                if (changed()) return;
            }
            cover = true;
        }
    }
}

}  // namespace fw
