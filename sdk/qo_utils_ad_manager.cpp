// The seam between the SDK's start-up and its ad manager: the one place that makes the manager and hands it the
// ad configuration at the server-init event.
#include "sdk/qo_utils.h"

std::shared_ptr<QoAdManager> QoUtils::MakeAdManager() {
    return nullptr;
}

void QoUtils::InitAdConfig() {
    showLog("the ad manager is not built into this program: no ad configuration is read", QoLogType::Warn);
}
