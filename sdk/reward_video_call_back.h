#pragma once
// RewardVideoCallBack: the two outcomes of one rewarded-video request. At most one of them runs for a request;
// an empty action is never called. The ad manager keeps its own copy of a pending request, so a caller may
// overwrite the actions of the object it asked with (even from inside one of them) without touching the request
// that is already on its way.
#include <functional>
#include <string>
#include <utility>

struct RewardVideoCallBack {
    // Both actions empty.
    RewardVideoCallBack() = default;
    RewardVideoCallBack(std::function<void()> success, std::function<void(const std::string&)> fail)
        : onSuccess(std::move(success)), onFail(std::move(fail)) {}

    std::function<void()> onSuccess;                 // the reward is granted
    std::function<void(const std::string&)> onFail;  // the failure message
};
