/*
 * Passes each ad request to the ad manager, which is looked up again on every call. Without a
 * manager, banner and interstitial requests end silently, while a rewarded video reports failure
 * so its caller is not left waiting.
 */
#include "sdk/qorin_ad_mgr.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_utils.h"

#include <string>

void QorinAdMgr::ShowBanner(int location) {
    if (QoUtils::adManager) QoUtils::adManager->showBannerAd(location);
}

void QorinAdMgr::ShowIntersititial(int location) {
    if (QoUtils::adManager) QoUtils::adManager->showIntersititialAd(location);
}

void QorinAdMgr::ShowReward() {
    if (QoUtils::adManager) return QoUtils::adManager->showReardVideoAd(rewardVideoCallBack);
    // The SDK was never launched: the same answer as an SDK that is not ready.
    eng::Log::Warn("A rewarded video was asked for before the SDK was launched");
    if (rewardVideoCallBack.onFail) {
        // The copy keeps the function alive while it runs, since the action may itself overwrite
        // rewardVideoCallBack.
        const auto onFail = rewardVideoCallBack.onFail;
        eng::GuardedCall("A rewarded video's failure action", onFail, std::string(QoAdManager::kRewardLoadFailed));
    }
}
