/*
 * Turns the ad manager's requests into static calls on the host's bridge class. init must run
 * first to fill the shared bridgeClass; the requests then go through Call, which checks the
 * handle. Timers and placement records stay on this side, in the members inherited from AdAgent.
 */
#include "sdk/qo_ad_agent_native_android.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_utils.h"

#include <nlohmann/json.hpp>

#include <string>

QoAdAgentNativeAndroid::QoAdAgentNativeAndroid()
    : AdAgent({"服务器Banner 配置：#refreshBannerTime", "服务器原生悬浮ICON 配置：#native_icon_refresh_time="}) {}

void QoAdAgentNativeAndroid::init() {
    try {
        bridgeClass = eng::HostClass::Find(QoConstant::JniClassName);
    } catch (const eng::HostError& error) {
        // Drops a handle left by an earlier init, so after a failure Call sees none.
        bridgeClass.reset();
        QoUtils::showLog(std::string("erro JNI类没有找到！ #msg=") + error.what(), QoLogType::Info);
    }
}

bool QoAdAgentNativeAndroid::Call(std::string_view method, std::initializer_list<eng::HostValue> args) {
    if (!bridgeClass) {
        eng::Log::Warn("The ad call \"{}\" has no handle of the host's bridge class; nothing is shown", method);
        return false;
    }
    // True means that the host method was called, not that an ad appeared.
    bridgeClass->CallStatic(method, args);
    return true;
}

void QoAdAgentNativeAndroid::hideBannerAd() {
    // Stopped even when there is no handle, so the refresh ends whether or not the host can be
    // told.
    stopTimer(refreshBannerTimer);
    Call("hideBanner", {std::string()});
}

bool QoAdAgentNativeAndroid::showReardVideo(const RewardVideoCallBack*) {
    // The callback is not used here, since the outcome is not known when the call returns.
    return Call("showVideo");
}

void QoAdAgentNativeAndroid::hideNativeIcon() {
    stopTimer(refreshIconTimer);
    Call("hideNativeIcon");
}

bool QoAdAgentNativeAndroid::showIntersititialVideoAd() {
    return Call("showFullScreenVideo");
}

void QoAdAgentNativeAndroid::initAdConfig() {
    adConfigs.clear();
    const eng::Json configs = QoUtils::getConfigJsonArryValue("ad_location_configs");
    // Straight to the engine's log, so the placements a phone build received show in every build.
    eng::Log::Info("ad_location_configs:{}", QoUtils::getConfigStrValue("ad_location_configs", "no value"));
    // Missing records skip just this step; the interval below is read regardless.
    if (!configs.is_null()) readAdConfigs(configs);
    // A missing interval reads as -1 and starts nothing, as does 0.
    const int seconds = QoUtils::getConfigIntValue("interval_time_show_cp", -1);
    if (seconds > 0) startPeriodicInterstitial(static_cast<float>(seconds));
}

bool QoAdAgentNativeAndroid::showBannerTimerTask(int location, bool isTimerRefresh) {
    return Call("showBanner", {QoAdParame(location, isTimerRefresh).ToJson()});
}

bool QoAdAgentNativeAndroid::presentIntersititial() {
    return Call("showInterstitial");
}

bool QoAdAgentNativeAndroid::presentNativeIcon(const QoAdParame& param) {
    return Call("showNativeIcon", {param.ToJson()});
}

QoAdParame QoAdAgentNativeAndroid::prepareIconParam(const QoAdParame& param) {
    // Works on a copy, so the caller's request keeps its own parent and sizes.
    QoAdParame prepared = param;
    prepared.winSizeWidth = eng::Application::ScreenWidth();
    prepared.winSizeHeight = eng::Application::ScreenHeight();
    prepared.parent = nullptr;
    return prepared;
}
