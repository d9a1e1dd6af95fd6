// QoUtils's privacy side: the consent flow with its close listeners, the two floating widgets, and the toast.
#include "engine/core/application.h"
#include "engine/core/guarded_call.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/more_game_widget.h"
#include "sdk/privacy_panel.h"
#include "sdk/privacy_widget.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

#include <string_view>

namespace {

// The toast's look and life.
constexpr const char* kToastFont = "Fonts/SIMHEI";
constexpr int kToastFontSize = 45;
constexpr float kToastHeight = 80;
constexpr float kToastTextHeight = 60;
constexpr float kToastSeconds = 3;

// A missing entry reads as -1, which counts as not accepted, since the callers here test for a
// value above 0.
int StoredConsent() {
    return QOLocalStorage::getIntItem(QoConstant::ST_KEY_PRIVACY_PANEL, -1);
}

// What tells the two widgets apart.
struct WidgetTexts {
    std::string_view showText;
    std::string_view missingText;
    std::string_view hideText;
};

constexpr WidgetTexts kPrivacyWidget{"ShowPrivacyWidget #adParame=", "erro , 隐私协议挂件预制体不存在！",
                                     "隐藏隐私协议挂件！"};
constexpr WidgetTexts kMoreGamesWidget{"showMoreGamesWidget #adParame=", "erro , 更多游戏挂件预制体不存在！",
                                       "warn:隐藏更多游戏挂件！"};

// The two show operations: the checks, then a new widget under the parameter's parent, placed by it.
template <class Widget>
void ShowWidget(const WidgetTexts& texts, QoAdParame* adParame, bool (*gate)(), std::string QoUtils::*templateField,
                eng::Ref<Widget>& handle) {
    if (!QoUtils::openAd) return;
    QoUtils::showLog(std::string(texts.showText) + (adParame ? adParame->ToString() : std::string("null")));
    // The log line above already copes with null; from here on the parameter is dereferenced.
    if (!adParame) {
        QoUtils::showLog("erro , 传入节点的参数异常");
        return;
    }
    // The gate runs before the template is looked up, so a widget that is not to be shown leaves
    // the current one in place and logs no missing template.
    if (!gate()) return;
    // Without an initialised component the name is empty, which leads into the missing-template
    // branch instead of a null dereference.
    const std::string assetName = QoUtils::instance ? (*QoUtils::instance).*templateField : std::string();
    if (assetName.empty()) {
        QoUtils::showLog(texts.missingText);
        return;
    }
    // The parameter's parent may be null here. setNodeTransform then falls back to "Canvas" and
    // writes it into the caller's parameter, so a later show with the same parameter finds it set.
    Widget* widget = SdkTemplate::Make(assetName, adParame->parent.Get(), handle);
    if (widget) QoUtils::setNodeTransform(widget->GetSceneObject(), *adParame);
}

template <class Widget>
void HideWidget(const WidgetTexts& texts, eng::Ref<Widget>& handle) {
    if (!QoUtils::openAd) return;
    QoUtils::showLog(texts.hideText);
    SdkTemplate::Destroy(handle);
}

}  // namespace

void QoUtils::showPrivacyPanel(bool isPrivacyWidgetClick) {
    if (!openAd) return;
    const int consent = StoredConsent();
    showLog("[showPrivacyPanel] #privacyIsOk=" + std::to_string(consent));
    // With consent stored, a start-up request opens nothing and releases the waiting listeners at
    // once, so a flow waiting on the panel goes on. A click on the privacy widget skips this
    // branch, so the user can read the agreement again.
    if (consent > 0 && !isPrivacyWidgetClick) {
        emitPrivacyEvent();
        return;
    }
    const std::string assetName = instance ? instance->privacyPanelTemplate : std::string();
    if (assetName.empty()) {
        showLog("隐私协议弹窗预制体不存在！");
        return;
    }
    eng::SceneObject* canvas = SdkTemplate::FindCanvas("the privacy panel");
    if (!canvas) return;
    PrivacyPanel* panel = SdkTemplate::Make(assetName, canvas, _privacyPanel);
    if (!panel) return;
    // The flag is set once Make has returned, so code that the panel runs while it is being made
    // does not see it yet.
    panel->isWidgetClick = isPrivacyWidgetClick;
    eng::Transform* transform = panel->GetTransform();
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalPosition({0, 0, 0});
}

void QoUtils::registerPrivacyPanelCloseEvent(std::function<void()> action) {
    const int consent = StoredConsent();
    showLog("[registerPrivacyPanelCloseEvent] #privacyIsOk=" + std::to_string(consent));
    // An empty function is dropped here, since calling it later would throw
    // std::bad_function_call.
    if (!action) return;
    // Stored values of 0 and below all wait in the queue until emitPrivacyEvent; with consent
    // stored the action runs before this method returns.
    if (consent <= 0) {
        privacyPanelCloseEvents.push_back(std::move(action));
        return;
    }
    eng::GuardedCall("A privacy panel close listener", action);
}

void QoUtils::emitPrivacyEvent() {
    showLog("隐私弹窗关闭！ ");
    // Taken out first: a listener that registers another one (consent is stored by now) runs it at once.
    std::vector<std::function<void()>> listeners = std::move(privacyPanelCloseEvents);
    // Leaves the queue empty before the first listener runs, so each one runs once. Looping over
    // the local vector also means that a listener which registers another cannot invalidate the
    // iteration.
    privacyPanelCloseEvents.clear();
    for (const auto& action : listeners) eng::GuardedCall("A privacy panel close listener", action);
}

void QoUtils::showPrivacyWidget(QoAdParame* adParame) {
    ShowWidget(kPrivacyWidget, adParame, &QoUtils::isShowPrivacyWidget, &QoUtils::privacyWidgetTemplate,
               _privacyWidget);
}

void QoUtils::hidePrivacyWidget() {
    HideWidget(kPrivacyWidget, _privacyWidget);
}

void QoUtils::showMoreGamesWidget(QoAdParame* adParame) {
    ShowWidget(kMoreGamesWidget, adParame, &QoUtils::isShowMoreGamesWidget, &QoUtils::moreGamesWidgetTemplate,
               _moreGamesWidget);
}

void QoUtils::hideMoreGamesWidget() {
    HideWidget(kMoreGamesWidget, _moreGamesWidget);
}

// Needs the server-init event first: until then the answer is false whatever the configuration
// holds. An absent "is_more_game" counts as false, while a malformed one throws QoConfigValueError
// out through showMoreGamesWidget.
bool QoUtils::isShowMoreGamesWidget() {
    if (!checkCommonIsInit()) return false;
    if (getConfigBooleanValue("is_more_game", false)) return true;
    showLog("warn:更多游戏挂件组件不显示！", QoLogType::Warn);
    return false;
}

void QoUtils::showMsg(const std::string& msg) {
    if (!openAd) return;
    eng::SceneObject* canvas = SdkTemplate::FindCanvas("a toast");
    if (!canvas) return;
    const float screenWidth = static_cast<float>(eng::Application::ScreenWidth());
    const bool landscape = eng::Application::ScreenWidth() > eng::Application::ScreenHeight();

    eng::SceneObject* toast = eng::SceneObject::Create("Toast");
    // In landscape the strip takes 70% of the screen width, 1344 of 1920; in portrait, or on a
    // square screen, it takes the full width.
    toast->UseTransform<eng::RectTransform>()->SetSizeDelta(
        {landscape ? 0.7f * screenWidth : screenWidth, kToastHeight});
    toast->SetParent(canvas, false);
    // On the toolkit's 0-to-1 scale an alpha of 122 is far past opaque: the strip draws solid black.
    toast->AddComponent<eng::Image>()->SetColor({0, 0, 0, 122});

    eng::SceneObject* label = eng::SceneObject::Create("Text", toast);
    // The label is sized from the screen and not from the strip, so in landscape it is wider than
    // its parent.
    label->UseTransform<eng::RectTransform>()->SetSizeDelta({screenWidth, kToastTextHeight});
    auto* text = label->AddComponent<eng::Text>();
    text->SetText(msg);
    text->SetFont(kToastFont);
    text->SetFontSize(kToastFontSize);
    text->SetColor(eng::Color::kWhite);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);

    toast->GetTransform()->SetLocalPosition({0, 0, 0});
    // The timer holds a Ref and tests it, because the toast can be gone before the 3 s are over,
    // for instance with its scene. Each toast has its own timer, so several can overlap and each
    // removes only itself.
    QoTimer::SetTimeout(kToastSeconds, [toast = eng::Ref<eng::SceneObject>(toast)] {
        if (toast) eng::Destroy(toast.Get());
    });
}

void QoUtils::ResetPrivacyStatics() {
    _privacyPanel.Reset();
    _privacyWidget.Reset();
    _moreGamesWidget.Reset();
    // Waiting listeners are dropped without being run; they belong to the run that is ending.
    privacyPanelCloseEvents.clear();
}
