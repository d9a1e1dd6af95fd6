#pragma once
// Vostrel::UIFormBase: the base of every form of the game. It fades the form in over FadeTime whenever it is
// opened or resumed, keeps the form's canvases in a sorting order derived from its group and its depth there,
// and closes the form at once or after a fade-out.
//
// Sorting: a form at depth d of group g sorts at g x UIGroupHelper::DepthFactor + d x DepthFactor + the order
// its canvas had in the template (OriginalDepth); nested canvases keep their offset from the form's canvas.
// The fades are routines on the form itself, so closing (which deactivates the form) stops them.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "framework/ui_form.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Canvas;
class CanvasGroup;
}  // namespace eng

namespace Vostrel {

class UIFormBase : public fw::UIFormLogic {
public:
    // The sorting step per depth inside a group.
    static constexpr int DepthFactor = 100;

    // The sorting order of the form's canvas in its template, taken at the first-open set-up.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The present sorting order of the form's canvas (0 before the first-open set-up).
    int Depth() const;

    // The same as Close(true).
    void Close();
    // Stops every routine on the form; then closes it at once (ignoreFade) or after fading it out over
    // FadeTime.
    void Close(bool ignoreFade);
    // Does nothing; forms play their sounds through SoundExtension.
    void PlayUISound(int uiSoundId);
    // Keeps the font (an asset name) unless it is empty; nothing reads it.
    static void SetMainFont(std::string mainFont);

    // The first-open set-up, once per pooled instance: the canvas (fetched or added) with override sorting
    // and its template order kept as OriginalDepth, the canvas group, the form stretched over its group, and a
    // UI ray-caster.
    void OnInit(const fw::UserData& userData) override;
    // Canvas-group alpha 0, every routine on the form stopped, then a fade to 1 over FadeTime.
    void OnOpen(const fw::UserData& userData) override;
    // As OnOpen.
    void OnResume() override;
    // Gives the form's canvas, and every canvas below it (inactive ones included), its order from the depth.
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

private:
    // The fade used on open, resume and fading close (seconds).
    static constexpr float FadeTime = 0.3f;

    void FadeIn();
    eng::Routine CloseCo(float duration);

    static inline std::string s_MainFont;
    eng::Ref<eng::Canvas> m_CachedCanvas;
    eng::Ref<eng::CanvasGroup> m_CanvasGroup;
    // Scratch list of OnDepthChanged; empty between calls.
    std::vector<eng::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
};

}  // namespace Vostrel
