#pragma once
// QorinAdMgr: the game's ad facade. The game asks it for banners, interstitials and rewarded videos and
// stores the one shared reward callback in it before asking. The ads behind it arrive with the SDK; until
// then it holds the callback only.
#include <functional>
#include <string>

struct RewardVideoCallBack {
    std::function<void()> onSuccess;
    std::function<void(const std::string&)> onFail;
};

class QorinAdMgr {
public:
    RewardVideoCallBack rewardVideoCallBack;
};
