#pragma once
// QoAdAgentDebug: the ad back-end of every platform but Android. It shows placeholder views in the SDK's canvas
// (QoUtils::createNativeBanner and the others) and grants rewarded videos at once; the request then stays
// pending, since no host reports a result. Without the SDK component (QoUtils::instance) nothing is shown.
#include "sdk/ad_agent.h"

class QoAdAgentDebug : public AdAgent {
public:
    QoAdAgentDebug();

    void init() override {}
    void hideBannerAd() override;
    bool showReardVideo(const RewardVideoCallBack* callBack) override;
    void hideNativeIcon() override;
    // There is no placeholder video: nothing is shown.
    bool showIntersititialVideoAd() override { return false; }
    // Without "ad_location_configs" there are no records and no periodic interstitial; "interval_time_show_cp"
    // may be fractional seconds.
    void initAdConfig() override;
    bool showBannerTimerTask(int location, bool isTimerRefresh) override;

protected:
    bool presentIntersititial() override;
    bool presentNativeIcon(const QoAdParame& param) override;
};
