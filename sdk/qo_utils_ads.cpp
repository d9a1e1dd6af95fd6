#include "sdk/qo_utils.h"

void QoUtils::rewardVideoAdCallBack(const std::string& result) {
    showLog("rewardVideoAdCallBack result：" + result);
}
