#pragma once
// QoAdManager: the SDK's ad manager. Every ad request of the game arrives here (through QorinAdMgr) and passes
// a fixed sequence of gates before the back-end (AdAgent) sees it: the SDK switch (QoUtils::openAd), readiness
// (QoUtils::checkCommonIsInit), the time since launch ("first_show_ad_time", whole seconds) and, for
// interstitials, their spacing ("interstitial_show_interval_time", recorded when it passes, even if the
// placement switch or the delay then holds the ad back). Interstitials may be delayed
// ("interstitial_delay_show_time"); a delayed one shows even when the screen that asked has closed.
//
// One instance lives in QoUtils::adManager from the SDK's launch on; with the SDK switch off it makes no
// back-end and every request stops at its first gate (a rewarded video then succeeds at once).
//
// Rewarded videos: the manager keeps its own copy of the one pending request (a new one replaces it without
// running it). The phone host reports the outcome later as JSON text (rewardVideoAdCallBack); the request is
// cleared before its action runs, so an action that asks again keeps its new request.
//
// Each request that reaches the manager writes one "ad" trace line (kind, location, shown); a delayed
// interstitial writes its line when it is shown. Main thread only.
#include "engine/core/json_reader.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "sdk/ad_agent.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/reward_video_call_back.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QoAdManager {
public:
    // The failure message of a rewarded video asked for before the SDK is ready.
    static constexpr const char* kRewardLoadFailed = "激励视频加载失败！";

    // With the SDK switch on, makes the back-end at once (init).
    QoAdManager();
    ~QoAdManager();
    QoAdManager(const QoAdManager&) = delete;
    QoAdManager& operator=(const QoAdManager&) = delete;

    // Makes the back-end for the running platform and initialises it.
    void init();
    // The game's requests.
    void showBannerAd(int location);
    void hideBannerAd();
    void showIntersititialAd(int location);
    // The end-of-level video: no spacing gate, no placement switch.
    void showIntersitialVideoAd();
    // Without a callback nothing becomes pending and nothing runs.
    void showReardVideoAd(std::optional<RewardVideoCallBack> callBack = std::nullopt);
    // The host's result {"code": 1 | "1" | other, "msg": text}. A text that is no JSON object, lacks a key or has
    // a code that is not a 32-bit integer is rejected with an error in the log: nothing runs, the request stays
    // pending.
    void rewardVideoAdCallBack(const std::string& json);
    // Reads the placement records; called once, by the SDK's server-init listener. A malformed record throws.
    void initAdConfig();

    // Provided by the manager; the game does not call them. showNativeIconAd always answers null.
    eng::SceneObject* showNativeIconAd(const QoAdParame& param);
    void hideNativeIcon();
    void showCustomAd(const QoAdParame& param);
    void hideCustomAd(int location);
    void ShowMoveBtnBanner(int location, eng::SceneObject* button);
    void moveBannerAdButton();
    // A back-end's show notification; `value` may be null.
    void adShowListener(int adType, int status, const eng::Json* value);

    // The time gates.
    bool checkShowAdTime();
    bool checkInsertAdTime();

    std::optional<RewardVideoCallBack> rewardVideoCallBackObj;  // the pending rewarded-video request
    std::unique_ptr<AdAgent> adAgent;                           // null until init
    float bannerHeight = 315;                                   // pixels, from the last banner show notification
    std::int64_t _insertLastShowTime = 0;                       // epoch ms an interstitial last passed the spacing
    eng::Ref<eng::SceneObject> moveButton;                      // pushed up by the move-button banner

private:
    // Hands the interstitial to the back-end and writes its trace line.
    void presentIntersititial(const QoAdParame& param);

    // Held weakly by the delayed interstitials' timers.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
