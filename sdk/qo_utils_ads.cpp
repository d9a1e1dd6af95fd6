// QoUtils's ad requests: the host's reward result and the placeholder ad views the debug back-end shows.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "sdk/native_banner_ad.h"
#include "sdk/native_icon_ad.h"
#include "sdk/native_intersititial_ad.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

namespace {

// The banner's and the interstitial's common start: their log line, the template check, a new view under the
// canvas.
template <class View>
View* MakeCanvasView(std::string_view entryLine, const std::string& assetName, std::string_view missingLine,
                     eng::Ref<View>& current) {
    // The entry line is logged before any check, so a refused request still leaves its trace. An
    // empty template name or a missing canvas returns null without touching `current`, so a view
    // already on screen stays there.
    QoUtils::showLog(entryLine);
    if (assetName.empty()) {
        QoUtils::showLog(missingLine);
        return nullptr;
    }
    eng::SceneObject* canvas = SdkTemplate::FindCanvas("an ad view");
    return canvas ? SdkTemplate::Make(assetName, canvas, current) : nullptr;
}

}  // namespace

void QoUtils::rewardVideoAdCallBack(const std::string& result) {
    // The raw text comes from the host, so it goes through MaskedText before it reaches the log.
    // Without an ad manager the result is logged and then dropped.
    showLog("rewardVideoAdCallBack result：" + QoLogText::MaskedText(result));
    if (adManager) adManager->rewardVideoAdCallBack(result);
}

NativeBannerAd* QoUtils::createNativeBanner() {
    NativeBannerAd* view =
        MakeCanvasView("[createNativeBanner]", nativeBannerAdTemplate, "原生Banner预制体不存在！", _nativeBannerAd);
    if (!view) return nullptr;
    // Canvases are screen-space only, so the banner keeps its authored size: a world-space canvas would scale it.
    const float scale = 1;
    eng::Log::Info("NativeBanner scale: {}", scale);
    view->GetTransform()->SetLocalScale({scale, scale, scale});
    return view;
}

void QoUtils::destroyBanner() {
    SdkTemplate::Destroy(_nativeBannerAd);
}

NativeIntersititialAd* QoUtils::createNativeIntersitial() {
    NativeIntersititialAd* view = MakeCanvasView("[createNativeIntersitial]", nativeIntersitialAdTemplate,
                                                 "原生插屏预制体不存在！", _nativeIntersitialAd);
    if (!view) return nullptr;
    const float width = static_cast<float>(eng::Application::ScreenWidth());
    const float height = static_cast<float>(eng::Application::ScreenHeight());
    // Landscape screens scale to 70% of the width ratio against 1920, others to the full ratio
    // against 1080: 1920x1080 gives 0.7, 1080x1920 gives 1, 720x1280 gives about 0.67. A square
    // screen takes the second branch.
    float scale = height < width ? width / 1920 * 0.7f : width / 1080;
    // A reported width of 0 would give scale 0 and an invisible view, so the authored size is used
    // instead.
    if (scale <= 0) scale = 1;
    view->GetTransform()->SetLocalScale({scale, scale, scale});
    view->GetTransform()->SetLocalPosition({0, 0, 0});
    return view;
}

// `param` is a copy: when it names no parent, setNodeTransform writes "Canvas" into this copy and
// the caller's request stays as it was.
NativeIconAd* QoUtils::createNativeIcon(QoAdParame param) {
    if (nativeIconAdTemplate.empty()) return nullptr;
    eng::SceneObject* parent = param.parent ? param.parent.Get() : SdkTemplate::FindCanvas("an ad view");
    if (!parent) return nullptr;
    NativeIconAd* view = SdkTemplate::Make(nativeIconAdTemplate, parent, _nativeIconAd);
    if (!view) return nullptr;
    // Placement comes last because it needs the made view's size; it also sets the parent again
    // and overwrites scale and position.
    setNodeTransform(view->GetSceneObject(), param);
    return view;
}

void QoUtils::destroyNativeIcon() {
    SdkTemplate::Destroy(_nativeIconAd);
}
