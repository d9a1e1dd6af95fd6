/*
 * Carries out the SDK's requests that leave the game: web requests, vibration, the real-name and
 * review panels, memory size and random ids. Most calls test openAd first, then the platform or a
 * server setting, and hand what passes to qoTool when there is one. Web requests instead run as
 * routines on the living QoUtils component, so they need that component rather than the tool.
 * Where a service is not available the calls return quietly or log, so the game carries on without
 * it.
 */
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/host/device_vibration.h"
#include "engine/host/host_object.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_tool.h"
#include "sdk/qo_utils.h"
#include "sdk/system_memory.h"

#include <fmt/format.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The preference key of the good-review grant, and its value once granted.
constexpr std::string_view kCanShowGoodReview = "can_show_good_review";
// Has to stay non-empty: isShowGoodReview takes any non-empty stored text as the sign that the
// grant was already given.
constexpr const char* kGoodReviewGranted = "show_good_review";

// Fills `bytes` from the kernel's random source (not the game's seeded generator, which a replay reproduces).
template <std::size_t N>
void FillFromSystem(std::array<unsigned char, N>& bytes) {
    // getrandom may deliver fewer bytes than asked, so the loop continues behind what it already
    // has: if 10 of 16 arrive first, the next call asks for 6 at offset 10.
    std::size_t filled = 0;
    while (filled < N) {
        const ssize_t got = getrandom(bytes.data() + filled, N - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered anything, so the same request is
            // repeated. Any other error throws, and the caller never works with a partly filled
            // array.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
}

// The SDK's host for its HTTP routines; logs why there is none.
QoUtils* RequestHost(std::string_view what) {
    // Looked up anew for each request. A null result must be checked by the caller, since only the
    // log line is taken care of here.
    QoUtils* host = QoUtils::instance.Get();
    if (!host) QoUtils::showLog(fmt::format("{} not sent: the SDK component is gone", what), QoLogType::Error);
    return host;
}

// The SDK switch is off, so there is no tool (and no SDK log): the activity's vibrator is asked directly, and a
// refusal only costs the vibration.
void VibrateThroughActivity(std::int64_t milliseconds) {
    // The failure comes back as text instead of leaving this function, so the missing service
    // thrown below ends in the warning and not in the caller of Vibrate.
    const std::optional<std::string> failure = eng::FailureOf([milliseconds] {
        const eng::HostObject activity = eng::HostObject::CurrentActivity();
        const eng::HostObject vibrator = activity.CallObject("getSystemService", {std::string("vibrator")});
        if (!vibrator) throw eng::HostError("the host activity has no vibrator service");
        vibrator.Call("vibrate", {milliseconds});
    });
    if (failure) eng::Log::Warn("No vibration: the host activity's vibrator {}", *failure);
}

}  // namespace

void QoUtils::exitGame() {
    if (openAd && qoTool) qoTool->exitGame();
}

void QoUtils::sendGetRequest(std::string url, HttpRequestCallBack callBack) {
    // Without a host the request is dropped and callBack is never called, so a caller must not
    // wait for an answer as its only way forward. sendPostRequest behaves the same.
    if (QoUtils* host = RequestHost("GetRequest")) {
        host->StartRoutine(QoHttpRequest::GetRequest(std::move(url), std::move(callBack)));
    }
}

void QoUtils::sendPostRequest(std::string url, QoHttpRequest::Form form, HttpRequestCallBack callBack) {
    if (QoUtils* host = RequestHost("PostRequest")) {
        host->StartRoutine(QoHttpRequest::PostRequest(std::move(url), std::move(form), std::move(callBack)));
    }
}

std::string QoUtils::agenerteUUID() {
    std::array<unsigned char, 16> bytes{};
    FillFromSystem(bytes);
    // A random UUID (version 4): the version nibble is 4 and the variant's two top bits are 10; the other 122
    // bits are the system's.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The mask clears the two top bits and the OR sets the highest: 0xff becomes 0x3f and then
    // 0xbf. Byte 6 is treated alike, so 0xab becomes 0x4b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    // 16 bytes at two hex digits each give 32 lower-case characters, without the usual hyphens.
    // The 02 in the format keeps leading zeros; without it, byte 0x0a would add one character and
    // the length would vary.
    text.reserve(32);
    for (unsigned char byte : bytes) fmt::format_to(std::back_inserter(text), "{:02x}", byte);
    return text;
}

void QoUtils::goMiniGame(const std::string& gameId) {
    showLog("跳转到小游戏 #gameId：" + gameId);
}

void QoUtils::showQoRealNameAuthPanel() {
    if (!openAd) return;
    if (!PlatUtils::isAndroid()) {
        showLog("当前平台不显示实名弹窗！");
        return;
    }
    // The fallback of 0 lets the panel through, so only a negative setting holds it back.
    if (getConfigIntValue("qo_game_real_name", 0) < 0) {
        showLog("服务器配置不显示实名弹窗！");
        return;
    }
    if (qoTool) qoTool->showQoRealNameAuthPanel();
}

float QoUtils::GetSystemTotalMemorySize() {
    const std::optional<std::int64_t> megabytes = SystemMemory::TotalMegabytes();
    // 0 stands for "unknown", so a caller comparing against a minimum sees such a device as one
    // with very little memory.
    return megabytes ? SystemMemory::Gigabytes(*megabytes) : 0.0f;
}

void QoUtils::Vibrate(std::int64_t milliseconds) {
    // openAd alone picks the route: when it is on but qoTool is null, nothing vibrates and the
    // activity is not tried instead.
    if (openAd) {
        if (qoTool) qoTool->vibrateToTime(static_cast<std::int32_t>(milliseconds));
        return;
    }
    if (PlatUtils::isAndroid()) VibrateThroughActivity(milliseconds);
}

void QoUtils::PreserveAndroidPhoneVibrationPermission() {
    // Unlike Vibrate, this goes to the engine without looking at openAd, qoTool or the platform.
    eng::DeviceVibration::Vibrate();
}

bool QoUtils::isShowGoodReview() {
    if (!openAd || !PlatUtils::isAndroid()) return false;
    const int interval = getConfigIntValue("show_good_review_interval", -1);
    // Zero, a negative setting and the fallback of -1 all turn the review prompt off.
    if (interval <= 0) return false;
    // With an interval of 5, a count of 4 is refused and a count of 5 or more passes.
    if (QOLocalStorage::getIntItem(QoConstant::ST_KEY_LEVEL_COMPLETE_COUNT, 0) < interval) return false;
    if (!QOLocalStorage::getStringItem(kCanShowGoodReview, "").empty()) return false;
    // Asking uses up the grant: it is stored before true is returned, so the next call stops at
    // the check above. Call this only when the prompt will really be shown, not as a plain query.
    QOLocalStorage::setStringItem(kCanShowGoodReview, kGoodReviewGranted);
    return true;
}

void QoUtils::GoToAppShopGoodReview() {
    if (openAd && PlatUtils::isAndroid() && qoTool) qoTool->showGoodReview();
}

void QoUtils::showLoadPageWechatInterstitialAd(const std::string& id, std::function<void()> closeAdOrLoadFailAction) {
    eng::Log::Info("showLoadPageWechatInterstitialAd: {}", id);
    // The action runs before this method returns, so a caller waiting for the ad to close goes on
    // at once. An empty action is skipped.
    if (closeAdOrLoadFailAction) eng::GuardedCall("The mini-game interstitial's close action", closeAdOrLoadFailAction);
}

std::string QoUtils::kyxSystemInfo() {
    return {};
}

void QoUtils::FixedWeChatInputSystem() {}
void QoUtils::showKyxRewardVideo() {}
void QoUtils::showKyxBannerAd(int) {}
void QoUtils::showKyxIntersititialAd(int) {}
void QoUtils::hideKyxBannerAd() {}
void QoUtils::showKyxCustomAd(const std::string&) {}
void QoUtils::hideKyxCustomAd(int) {}
void QoUtils::KyxEventAd(const std::string&) {}
void QoUtils::KyxEventAdWithObj(const std::string&) {}
