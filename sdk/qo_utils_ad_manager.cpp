// The SDK start-up's side of the ad manager: making it in every mode, and handing it the ad configuration at the
// server-init event.
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_utils.h"

std::shared_ptr<QoAdManager> QoUtils::MakeAdManager() {
    return std::make_shared<QoAdManager>();
}

void QoUtils::InitAdConfig() {
    // A malformed placement record throws out of here, into the server-init step, which logs it.
    if (adManager) adManager->initAdConfig();
}
