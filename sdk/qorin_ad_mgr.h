#pragma once
// QorinAdMgr: the game's ad facade. The game asks it for banners, interstitials and rewarded videos; each request
// goes on to the SDK's ad manager (QoUtils::adManager), which applies the pacing and picks the back-end. The one
// shared reward callback lives here: every caller overwrites both of its actions right before ShowReward, and
// the manager takes a copy of it, so overwriting it later never touches a request already on its way.
#include "sdk/reward_video_call_back.h"

class QorinAdMgr {
public:
    // Every request of the game passes placement 0.
    void ShowBanner(int location);
    void ShowIntersititial(int location);
    // Asks for a rewarded video with rewardVideoCallBack's actions. Without an ad manager (the SDK was never
    // launched) it fails at once with the SDK's failure text.
    void ShowReward();

    RewardVideoCallBack rewardVideoCallBack;
};
