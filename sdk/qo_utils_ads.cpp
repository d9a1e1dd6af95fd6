// QoUtils's ad requests: the host's reward result and the placeholder ad views the debug back-end shows.
#include "engine/core/application.h"
#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "sdk/native_banner_ad.h"
#include "sdk/native_icon_ad.h"
#include "sdk/native_intersititial_ad.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/qo_utils.h"

namespace {

// The placeholder views go under the SDK's own root canvas of the boot scene.
constexpr std::string_view kCanvasName = "Canvas";

eng::SceneObject* FindCanvas() {
    auto* scenes = eng::Subsystems::Find<eng::SceneManager>();
    eng::SceneObject* canvas = scenes ? scenes->FindObject(kCanvasName) : nullptr;
    if (!canvas) eng::Log::Warn("No scene object \"{}\" to put an ad view under; nothing is shown", kCanvasName);
    return canvas;
}

template <class View>
void DestroyView(eng::Ref<View>& view) {
    if (view) eng::Destroy(view->GetSceneObject());
    view.Reset();
}

// A new view from the template named `assetName`, under `parent`, replacing `current`; null (logged) when the
// template does not load or lacks the view's script.
template <class View>
View* MakeView(const std::string& assetName, eng::SceneObject* parent, eng::Ref<View>& current) {
    auto file = eng::ResolveAssetPath(assetName);
    if (!file.Ok()) {
        eng::Log::Error("The ad view template \"{}\": {}", assetName, file.Error());
        return nullptr;
    }
    auto loaded = eng::LoadTemplateFile(file.Value());
    if (!loaded.Ok()) {
        eng::Log::Error("The ad view template \"{}\": {}", assetName, loaded.Error());
        return nullptr;
    }
    DestroyView(current);
    eng::SceneObject* object = eng::Instantiate(loaded.Value(), parent);
    if (!object) return nullptr;
    View* view = object->GetComponent<View>();
    if (!view) {
        eng::Log::Error("The ad view template \"{}\" has no view script on its root", assetName);
        eng::Destroy(object);
        return nullptr;
    }
    current = view;
    return view;
}

// The banner's and the interstitial's common start: their log line, the template check, a new view under the
// canvas.
template <class View>
View* MakeCanvasView(std::string_view entryLine, const std::string& assetName, std::string_view missingLine,
                     eng::Ref<View>& current) {
    QoUtils::showLog(entryLine);
    if (assetName.empty()) {
        QoUtils::showLog(missingLine);
        return nullptr;
    }
    eng::SceneObject* canvas = FindCanvas();
    return canvas ? MakeView(assetName, canvas, current) : nullptr;
}

}  // namespace

void QoUtils::rewardVideoAdCallBack(const std::string& result) {
    showLog("rewardVideoAdCallBack result：" + result);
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
    DestroyView(_nativeBannerAd);
}

NativeIntersititialAd* QoUtils::createNativeIntersitial() {
    NativeIntersititialAd* view = MakeCanvasView("[createNativeIntersitial]", nativeIntersitialAdTemplate,
                                                 "原生插屏预制体不存在！", _nativeIntersitialAd);
    if (!view) return nullptr;
    const float width = static_cast<float>(eng::Application::ScreenWidth());
    const float height = static_cast<float>(eng::Application::ScreenHeight());
    float scale = height < width ? width / 1920 * 0.7f : width / 1080;
    if (scale <= 0) scale = 1;
    view->GetTransform()->SetLocalScale({scale, scale, scale});
    view->GetTransform()->SetLocalPosition({0, 0, 0});
    return view;
}

NativeIconAd* QoUtils::createNativeIcon(QoAdParame param) {
    if (nativeIconAdTemplate.empty()) return nullptr;
    eng::SceneObject* parent = param.parent ? param.parent.Get() : FindCanvas();
    if (!parent) return nullptr;
    NativeIconAd* view = MakeView(nativeIconAdTemplate, parent, _nativeIconAd);
    if (!view) return nullptr;
    setNodeTransform(view->GetSceneObject(), param);
    return view;
}

void QoUtils::destroyNativeIcon() {
    DestroyView(_nativeIconAd);
}
