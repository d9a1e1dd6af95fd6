#pragma once
// AdAgent: the ad back-end behind the ad manager, chosen once when the manager is made: the phone host bridge on
// Android (QoAdAgentNativeAndroid), placeholder views everywhere else (QoAdAgentDebug). The manager has already
// applied its gates when a request arrives here; the back-end applies the per-placement switches of the
// configuration ("ad_location_configs"), shows, and keeps the banner and icon refresh timers and the periodic
// interstitial running.
//
// What both back-ends share lives here: the placement switches, the banner and icon refresh (every admitted
// request shows again and restarts its timer; a refresh skips the manager's gates and the switches) and reading
// the placement records. Each back-end supplies how it shows.
//
// The show operations answer whether the back-end showed something (a placeholder view made, a host call made),
// which the manager writes to the trace. Timers started here never call into a destroyed back-end: their
// actions hold a weak token of it.
#include "engine/core/json_reader.h"
#include "sdk/qo_ad_config.h"
#include "sdk/qo_ad_parame.h"
#include "sdk/reward_video_call_back.h"

#include <map>
#include <memory>

class AdAgent {
public:
    virtual ~AdAgent() = default;

    // The back-end's own set-up, once, when the manager makes it.
    virtual void init() = 0;
    // Shows the banner of param's placement, or hides it when that placement's banner switch is off.
    virtual bool showBannerAd(const QoAdParame& param);
    // Stops the banner refresh and hides the banner.
    virtual void hideBannerAd() = 0;
    // Shows an interstitial unless its placement's switch is off.
    virtual bool showIntersititialAd(const QoAdParame& param);
    // Starts a rewarded video; `callBack` may be null (nothing to run).
    virtual bool showReardVideo(const RewardVideoCallBack* callBack) = 0;
    // Shows the floating icon and (re)starts its refresh; no placement switch applies.
    virtual bool showNativeIcon(const QoAdParame& param);
    // Stops the icon refresh and hides the icon.
    virtual void hideNativeIcon() = 0;
    virtual bool showIntersititialVideoAd() = 0;
    // Reads the placement records and starts the periodic interstitial; called once, at the server-init event.
    // A malformed record throws after the records before it were kept (the caller's guard reports it).
    virtual void initAdConfig() = 0;
    // Custom template ads: neither back-end has any.
    virtual void showCustomAd(const QoAdParame& param) {}
    virtual void hideCustomAd(int location) {}
    // Shows the banner once, without switches or timers.
    virtual bool showBannerTimerTask(int location, bool isTimerRefresh) = 0;

    // Placement number -> its switches; a placement without a record has both on.
    std::map<int, QoAdConfig> adConfigs;
    int refreshBannerTimer = -1;  // id of the running banner refresh interval, -1 for none
    int refreshIconTimer = -1;    // id of the running icon refresh interval, -1 for none

protected:
    // The log texts that tell the back-ends apart.
    struct LogTexts {
        const char* bannerRefreshTime;  // precedes the banner refresh seconds
        const char* iconRefreshTime;    // precedes the icon refresh seconds
    };
    explicit AdAgent(LogTexts texts);

    // Shows an interstitial; the switch has been checked.
    virtual bool presentIntersititial() = 0;
    // Shows the icon for `param`, also at every refresh. Called first with the param prepareIconParam made.
    virtual bool presentNativeIcon(const QoAdParame& param) = 0;
    // The param the icon and its refreshes are shown with.
    virtual QoAdParame prepareIconParam(const QoAdParame& param) { return param; }

    // The record of a placement, or a fresh one.
    QoAdConfig configFor(int location) const;
    // Clears the timer `id` names when it runs, and sets it to -1.
    static void stopTimer(int& id);
    // Adds one record per element of `configs` (an array), in order; an element with a missing key, a value that
    // does not parse or a placement given twice throws, keeping the records before it.
    void readAdConfigs(const eng::Json& configs);
    // Shows the periodic interstitial (placement 99999, through the manager's gates) every `seconds`, for the
    // life of the process.
    void startPeriodicInterstitial(float seconds);
    // A token that the actions of this back-end's timers hold weakly.
    std::weak_ptr<void> lifeToken() const { return m_life; }

private:
    LogTexts m_texts;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
