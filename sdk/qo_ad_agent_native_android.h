#pragma once
// QoAdAgentNativeAndroid: the Android ad back-end. Each request becomes a static call on the host app's bridge
// class (QoConstant::JniClassName) through its own handle, bridgeClass, made by init(). Unlike JavaClassHelper
// it does not catch: an error raised by a host call reaches the ad manager's caller. When making the handle
// failed, the ad calls log a warning and do nothing.
//
// Host calls: "showBanner"(QoAdParame JSON), "hideBanner"(""), "showInterstitial"(), "showVideo"() (the result
// comes back later as a message to "QoUtils"), "showNativeIcon"(QoAdParame JSON), "hideNativeIcon"(),
// "showFullScreenVideo"().
#include "engine/host/host_class.h"
#include "sdk/ad_agent.h"

#include <initializer_list>
#include <optional>
#include <string_view>

class QoAdAgentNativeAndroid : public AdAgent {
public:
    // The handle of the host's bridge class; empty until init made it, or when that failed.
    static inline std::optional<eng::HostClass> bridgeClass;

    QoAdAgentNativeAndroid();

    void init() override;
    void hideBannerAd() override;
    bool showReardVideo(const RewardVideoCallBack* callBack) override;
    void hideNativeIcon() override;
    bool showIntersititialVideoAd() override;
    // Writes the raw "ad_location_configs" to the engine's log; without it there are no records, but the
    // periodic interstitial still starts. "interval_time_show_cp" must be whole seconds.
    void initAdConfig() override;
    bool showBannerTimerTask(int location, bool isTimerRefresh) override;

protected:
    bool presentIntersititial() override;
    bool presentNativeIcon(const QoAdParame& param) override;
    // The screen size of this first call, no parent: the refreshes send the same.
    QoAdParame prepareIconParam(const QoAdParame& param) override;

private:
    // False (logged) without a handle.
    static bool Call(std::string_view method, std::initializer_list<eng::HostValue> args = {});
};
