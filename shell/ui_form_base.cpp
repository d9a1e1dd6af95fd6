/*
 * Drives a form's look through engine components that OnInit finds or adds on its scene object and
 * keeps as references for the later callbacks. Opening and resuming go through FadeIn and a fading
 * close through CloseCo; both paths first stop the routines already running, so their fades do not
 * overlap. OnInit has to run before OnDepthChanged, which builds on the template order saved
 * there.
 */
#include "shell/ui_form_base.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_entry.h"
#include "shell/ui_extension.h"
#include "shell/ui_group_helper.h"

namespace Vostrel {

int UIFormBase::Depth() const {
    const eng::Canvas* canvas = m_CachedCanvas.Get();
    return canvas ? canvas->SortingOrder() : 0;
}

void UIFormBase::Close() {
    Close(true);
}

void UIFormBase::Close(bool ignoreFade) {
    // Ends a fade-in still in progress, which would otherwise go on raising the alpha while
    // CloseCo lowers it.
    StopAllRoutines();
    if (ignoreFade) {
        UIExtension::CloseUIForm(GameEntry::UI(), this);
    } else {
        StartRoutine(CloseCo(FadeTime));
    }
}

// The form is closed only once the awaited fade has ended; if the routine is stopped before that,
// as FadeIn does on a resume, the close is dropped with it.
eng::Routine UIFormBase::CloseCo(float duration) {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0.0f, duration);
    UIExtension::CloseUIForm(GameEntry::UI(), this);
}

void UIFormBase::PlayUISound(int uiSoundId) {}

void UIFormBase::SetMainFont(std::string mainFont) {
    if (mainFont.empty()) return;
    s_MainFont = std::move(mainFont);
}

void UIFormBase::OnInit(const fw::UserData& userData) {
    fw::UIFormLogic::OnInit(userData);
    eng::SceneObject* object = GetSceneObject();
    eng::Canvas* canvas = object->GetComponent<eng::Canvas>();
    if (!canvas) canvas = object->AddComponent<eng::Canvas>();
    m_CachedCanvas = canvas;
    canvas->SetOverrideSorting(true);
    // Has to be read before OnDepthChanged first rewrites the order; a later reading would already
    // contain the group and depth terms, and they would be counted twice.
    m_OriginalDepth = canvas->SortingOrder();

    eng::CanvasGroup* group = object->GetComponent<eng::CanvasGroup>();
    if (!group) group = object->AddComponent<eng::CanvasGroup>();
    m_CanvasGroup = group;

    object->UseTransform<eng::RectTransform>()->StretchOverParent();
    if (!object->GetComponent<eng::GraphicRaycaster>()) object->AddComponent<eng::GraphicRaycaster>();
}

void UIFormBase::OnRecycle() {
    fw::UIFormLogic::OnRecycle();
}

void UIFormBase::OnOpen(const fw::UserData& userData) {
    fw::UIFormLogic::OnOpen(userData);
    FadeIn();
}

void UIFormBase::OnClose(bool isShutdown, const fw::UserData& userData) {
    fw::UIFormLogic::OnClose(isShutdown, userData);
}

void UIFormBase::OnPause() {
    fw::UIFormLogic::OnPause();
}

void UIFormBase::OnResume() {
    fw::UIFormLogic::OnResume();
    FadeIn();
}

void UIFormBase::OnCover() {
    fw::UIFormLogic::OnCover();
}

void UIFormBase::OnReveal() {
    fw::UIFormLogic::OnReveal();
}

void UIFormBase::OnRefocus(const fw::UserData& userData) {
    fw::UIFormLogic::OnRefocus(userData);
}

void UIFormBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    fw::UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UIFormBase::FadeIn() {
    if (eng::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(0.0f);
    StopAllRoutines();
    StartRoutine(UIExtension::FadeToAlpha(m_CanvasGroup, 1.0f, FadeTime));
}

void UIFormBase::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before the loop changes the form's own canvas, since each nested offset is measured
    // from it.
    const int oldDepth = Depth();
    fw::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // The form's own canvas comes first (this object, then its descendants), so it takes its new order before
    // the nested ones, whose offsets are read from their present orders.
    GetSceneObject()->GetComponentsInChildren<eng::Canvas>(m_CachedCanvasContainer, true);
    // With group depth 2, depth 3 and a template order of 5 the base is 20000 + 300 + 5 = 20305; a
    // nested canvas at 108 under a form at 105 keeps its offset of 3 and moves to 20308.
    const int base = uiGroupDepth * UIGroupHelper::DepthFactor + depthInUIGroup * DepthFactor + m_OriginalDepth;
    for (eng::Canvas* canvas : m_CachedCanvasContainer) {
        canvas->SetSortingOrder(base + (canvas->SortingOrder() - oldDepth));
    }
    m_CachedCanvasContainer.clear();
}

}  // namespace Vostrel
