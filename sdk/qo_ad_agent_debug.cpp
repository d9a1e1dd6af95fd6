/*
 * Serves ad requests with views that the SDK component creates and destroys, so most calls pass
 * straight on to QoUtils::instance and report false without it. Placement records and the periodic
 * interstitial come from the configuration through initAdConfig.
 */
#include "sdk/qo_ad_agent_debug.h"

#include "engine/core/guarded_call.h"
#include "sdk/qo_utils.h"

#include <nlohmann/json.hpp>

QoAdAgentDebug::QoAdAgentDebug()
    : AdAgent({"服务器Banner 配置：#refreshBannerTime:", "服务器原生悬浮ICON 配置：#icon_jump_native="}) {}

void QoAdAgentDebug::hideBannerAd() {
    // The timer stops first, so no later refresh brings back a banner that was just hidden.
    stopTimer(refreshBannerTimer);
    if (QoUtils::instance) QoUtils::instance->destroyBanner();
}

bool QoAdAgentDebug::showReardVideo(const RewardVideoCallBack* callBack) {
    // Both a null callBack and an empty action are accepted; the request counts as shown either
    // way.
    if (callBack && callBack->onSuccess) eng::GuardedCall("A rewarded video's success action", callBack->onSuccess);
    return true;
}

void QoAdAgentDebug::hideNativeIcon() {
    stopTimer(refreshIconTimer);
    if (QoUtils::instance) QoUtils::instance->destroyNativeIcon();
}

void QoAdAgentDebug::initAdConfig() {
    adConfigs.clear();
    const eng::Json configs = QoUtils::getConfigJsonArryValue("ad_location_configs");
    if (configs.is_null()) return;
    readAdConfigs(configs);
    // The fallback of -1 fails the test below, so a missing interval starts no timer.
    const float seconds = QoUtils::getConfigFloatValue("interval_time_show_cp", -1);
    if (seconds > 0) startPeriodicInterstitial(seconds);
}

bool QoAdAgentDebug::showBannerTimerTask(int, bool) {
    return QoUtils::instance && QoUtils::instance->createNativeBanner();
}

bool QoAdAgentDebug::presentIntersititial() {
    return QoUtils::instance && QoUtils::instance->createNativeIntersitial();
}

bool QoAdAgentDebug::presentNativeIcon(const QoAdParame& param) {
    return QoUtils::instance && QoUtils::instance->createNativeIcon(param);
}
