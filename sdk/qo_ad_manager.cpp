/*
 * Puts the game's ad requests through gates to one back-end and turns later answers into the
 * game's actions. Gates are joined by short-circuiting conditions, so their written order is their
 * running order. State carried between calls is the back-end pointer, the pending reward request,
 * the last interstitial time and the banner height, which a show notification sets and the button
 * move reads.
 */
#include "sdk/qo_ad_manager.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/transform.h"
#include "sdk/kd_ad_status.h"
#include "sdk/kd_ad_type.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_agent_debug.h"
#include "sdk/qo_ad_agent_native_android.h"
#include "sdk/qo_ad_json.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Equals the initial value of bannerHeight in the class; change the two together to keep one
// default.
constexpr float kDefaultBannerHeight = 315;
// Rewarded and interstitial videos have no placement; their trace lines carry this one.
constexpr int kNoPlacement = 0;

void TraceAd(const char* kind, int location, bool shown) {
    eng::Trace::Write("ad", {{"kind", kind}, {"location", location}, {"shown", shown}});
}

void Log(std::string_view message) {
    QoUtils::showLog(message, QoLogType::Info);
}

// A game action, run guarded: what it throws is logged and the SDK goes on.
template <class F, class... Args>
void RunAction(const char* what, const F& action, Args&&... args) {
    if (action) eng::GuardedCall(what, action, std::forward<Args>(args)...);
}

// The seconds from `since` to now, truncated (64-bit integer division).
std::int64_t SecondsSince(std::int64_t since) {
    // Both times are in milliseconds: a gap of 1,999 gives 1, so a threshold of 1.5 seconds is
    // first met at 2,000.
    return (QoUtils::ConvertDateTimeToLong() - since) / 1000;
}

}  // namespace

QoAdManager::QoAdManager() {
    if (QoUtils::openAd) init();
}

QoAdManager::~QoAdManager() = default;

// Calling this again replaces the back-end: the old one is destroyed before the new one is
// initialised.
void QoAdManager::init() {
    Log("QoAdManager init!");
    if (PlatUtils::isAndroid()) {
        adAgent = std::make_unique<QoAdAgentNativeAndroid>();
    } else {
        adAgent = std::make_unique<QoAdAgentDebug>();
    }
    adAgent->init();
}

void QoAdManager::showBannerAd(int location) {
    bool shown = false;
    if (QoUtils::openAd) {
        Log(fmt::format("展示Banner广告 #location={}", location));
        if (QoUtils::checkCommonIsInit() && checkShowAdTime() && adAgent) {
            shown = adAgent->showBannerAd(QoAdParame(location, false));
        }
    }
    TraceAd("banner", location, shown);
}

void QoAdManager::hideBannerAd() {
    if (!QoUtils::openAd || !QoUtils::checkCommonIsInit() || !adAgent) return;
    Log("隐藏Banner广告");
    adAgent->hideBannerAd();
}

void QoAdManager::showIntersititialAd(int location) {
    if (!QoUtils::openAd) return TraceAd("interstitial", location, false);
    Log(fmt::format("展示插屏广告 #location={}", location));
    // In this order: the spacing gate records its time only when the earlier gates let the request through.
    if (!QoUtils::checkCommonIsInit() || !checkShowAdTime() || !checkInsertAdTime() || !adAgent) {
        return TraceAd("interstitial", location, false);
    }
    // Built before the delay, so a delayed interstitial carries the screen size of the moment it
    // was asked for.
    QoAdParame param(location, false);
    const float delay = QoUtils::getConfigFloatValue("interstitial_delay_show_time", 0);
    if (delay <= 0) return presentIntersititial(param);
    Log(fmt::format("延迟：{}秒，展示插屏广告 #location={}", delay, location));
    // Not kept and never cleared: the interstitial shows even when the screen that asked has closed meanwhile.
    std::weak_ptr<int> life = m_life;
    // The timer may outlive the manager, so life is tested before anything is reached through
    // this.
    QoTimer::SetTimeout(delay, [this, life, param] {
        if (!life.expired()) presentIntersititial(param);
    });
}

void QoAdManager::presentIntersititial(const QoAdParame& param) {
    const bool shown = adAgent && adAgent->showIntersititialAd(param);
    TraceAd("interstitial", param.location, shown);
}

// Leaves _insertLastShowTime alone, so this video does not push back the next interstitial.
void QoAdManager::showIntersitialVideoAd() {
    bool shown = false;
    if (QoUtils::openAd) {
        Log("展示插屏视频广告");
        if (QoUtils::checkCommonIsInit() && checkShowAdTime() && adAgent) shown = adAgent->showIntersititialVideoAd();
    }
    TraceAd("interstitial_video", kNoPlacement, shown);
}

void QoAdManager::showReardVideoAd(std::optional<RewardVideoCallBack> callBack) {
    if (!QoUtils::openAd) {
        TraceAd("reward", kNoPlacement, false);
        if (callBack) RunAction("A rewarded video's success action", callBack->onSuccess);
        return;
    }
    Log("展示激励视频广告");
    // No launch-time gate here: a rewarded video may be asked for from the first second. On
    // refusal the failure action runs inside this call and an earlier pending request stays.
    if (!QoUtils::checkCommonIsInit() || !adAgent) {
        TraceAd("reward", kNoPlacement, false);
        if (callBack) RunAction("A rewarded video's failure action", callBack->onFail, std::string(kRewardLoadFailed));
        return;
    }
    // The back-end works on this call's own copy: the pending request may be replaced while it runs (the
    // placeholder grants at once, and a success action may ask again).
    if (callBack) rewardVideoCallBackObj = callBack;
    // The pointer leads to this call's parameter and is dead once the call returns.
    const bool shown = adAgent->showReardVideo(callBack ? &*callBack : nullptr);
    TraceAd("reward", kNoPlacement, shown);
}

void QoAdManager::rewardVideoAdCallBack(const std::string& json) {
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // is_object check catches both cases.
    const eng::Json result = eng::Json::parse(json, nullptr, false);
    const auto reject = [&json](const char* why) { eng::Log::Error("A rewarded video's result {}: {}", why, json); };
    if (!result.is_object()) return reject("is not a JSON object");
    if (!result.contains("code") || !result.contains("msg")) return reject("lacks \"code\" or \"msg\"");
    const std::optional<std::int32_t> code = QoAdJson::ReadInt32(result["code"]);
    if (!code) return reject("has a \"code\" that is not a 32-bit whole number");
    const std::string msg = QoAdJson::Text(result["msg"]);
    Log(fmt::format("rewardVideoAdCallBack #code={} #msg={}", *code, msg));
    // Covers a video asked for without a callback and a second result for the same request: logged
    // above, then dropped.
    if (!rewardVideoCallBackObj) return;
    // Cleared before the action runs, so an action that asks again keeps its new request.
    const RewardVideoCallBack request = std::move(*rewardVideoCallBackObj);
    // Moving out of an optional leaves it engaged; without the reset the next result would run a
    // moved-from request.
    rewardVideoCallBackObj.reset();
    if (*code == 1) {
        RunAction("A rewarded video's success action", request.onSuccess);
    } else {
        RunAction("A rewarded video's failure action", request.onFail, msg);
    }
}

void QoAdManager::initAdConfig() {
    if (adAgent) adAgent->initAdConfig();
}

eng::SceneObject* QoAdManager::showNativeIconAd(const QoAdParame& param) {
    bool shown = false;
    // Captures shown by reference, so the last call traces the back-end's answer while the early
    // exits trace false.
    const auto answer = [&] {
        TraceAd("icon", param.location, shown);
        return nullptr;
    };
    if (!QoUtils::openAd) return answer();
    Log("展示原生悬浮ICON广告");
    // The editor shows the icon without its gates, to see it.
    if (!PlatUtils::isDebug()) {
        if (!QoUtils::checkCommonIsInit() || !checkShowAdTime()) return answer();
        if (QoUtils::getConfigIntValue("native_icon_refresh_time", -1) <= 0) {
            Log("服务器未开启原生悬浮ICON");
            return answer();
        }
    }
    if (adAgent) shown = adAgent->showNativeIcon(param);
    return answer();
}

void QoAdManager::hideNativeIcon() {
    if (!QoUtils::openAd || !QoUtils::checkCommonIsInit() || !adAgent) return;
    Log("隐藏原生悬浮ICON广告");
    adAgent->hideNativeIcon();
}

// Unlike the icon request, this one writes no trace line and logs only after passing its gates.
void QoAdManager::showCustomAd(const QoAdParame& param) {
    if (!QoUtils::openAd || !QoUtils::checkCommonIsInit() || !checkShowAdTime() || !adAgent) return;
    Log(fmt::format("显示原生模版广告: {}", param.location));
    adAgent->showCustomAd(param);
}

void QoAdManager::hideCustomAd(int location) {
    if (!QoUtils::openAd || !QoUtils::checkCommonIsInit() || !adAgent) return;
    Log(fmt::format("隐藏原生模版广告: {}", location));
    adAgent->hideCustomAd(location);
}

// The move comes before the banner request, so it uses the height from an earlier notification, or
// 315 if there was none.
void QoAdManager::ShowMoveBtnBanner(int location, eng::SceneObject* button) {
    moveButton = button;
    Log("Banner按钮被直接移动上去了");
    moveBannerAdButton();
    showBannerAd(location);
}

void QoAdManager::moveBannerAdButton() {
    if (!moveButton) return;
    // The offset is added to the current position, so calls add up: with a height of 315, a button
    // at y 100 goes to 425, then to 750.
    const float offset = PlatUtils::isDebug() ? 170 : bannerHeight + 10;
    eng::Transform* transform = moveButton->GetTransform();
    eng::Vector3 position = transform->LocalPosition();
    position.y += offset;
    transform->SetLocalPosition(position);
}

void QoAdManager::adShowListener(int adType, int status, const eng::Json* value) {
    Log(fmt::format("AdManager adShowListener #type={} #status={}", adType, status));
    const bool banner = adType == static_cast<int>(KdAdType::BANNER) ||
                        adType == static_cast<int>(KdAdType::NATIVE_BANNER) ||
                        adType == static_cast<int>(KdAdType::NATIVE_TEMPLATE_BANNER);
    if (!banner || status != static_cast<int>(KdAdStatus::SHOW_SUCCESS)) return;
    if (!value || !value->is_object() || !value->contains("height")) {
        bannerHeight = kDefaultBannerHeight;
        return;
    }
    // A number and its text read alike, so 120.5 and "120.5" both give 120.5; an unreadable height
    // throws and leaves bannerHeight as it was.
    const std::optional<float> height = QoAdJson::ReadFloat((*value)["height"]);
    if (!height) throw QoConfigValueError("A banner's show notification has a \"height\" that is not a number");
    bannerHeight = *height;
}

bool QoAdManager::checkShowAdTime() {
    if (!QoUtils::checkCommonIsInit()) return false;
    const std::int64_t seconds = SecondsSince(QoUtils::luanch_time);
    float threshold = 0;
    // Read twice on purpose: the getter's log then shows both reads, as the pacing log always has.
    if (QoUtils::getConfigFloatValue("first_show_ad_time", 0) > 0) {
        threshold = QoUtils::getConfigFloatValue("first_show_ad_time", 0);
    }
    Log(fmt::format("验证当前广告显示时间：#showAdTime={} #interval={}", threshold, seconds));
    // With a setting of 30, 29,999 ms since launch counts as 29 and is refused; 30,000 passes.
    // Without a positive setting the threshold is 0.
    return threshold <= static_cast<float>(seconds);
}

// A passing call records the time, so this is no mere query: asking twice in a row under a
// positive interval refuses the second.
bool QoAdManager::checkInsertAdTime() {
    if (!QoUtils::checkCommonIsInit()) return false;
    // -1 means no spacing: any elapsed time of zero or more passes.
    float interval = -1;
    if (QoUtils::getConfigFloatValue("interstitial_show_interval_time", 0) > 0) {
        interval = QoUtils::getConfigFloatValue("interstitial_show_interval_time", 0);
    }
    const std::int64_t now = QoUtils::ConvertDateTimeToLong();
    const std::int64_t seconds = (now - _insertLastShowTime) / 1000;
    Log(fmt::format("验证当前插屏广告显示时间：#showAdTime={} #interval={}", interval, seconds));
    // A refusal keeps the old time, so repeated requests do not lengthen the wait. The initial 0
    // makes the first gap count from the epoch, which lets the first interstitial through under
    // any ordinary interval.
    if (interval > static_cast<float>(seconds)) return false;
    _insertLastShowTime = now;
    return true;
}
