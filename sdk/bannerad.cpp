/*
 * Passes enabling and disabling on to the shared ad manager, doing nothing without one.
 */
#include "sdk/bannerad.h"

#include "sdk/qo_ad_manager.h"
#include "sdk/qo_utils.h"

void bannerad::OnEnable() {
    if (QoUtils::adManager) QoUtils::adManager->showBannerAd(pos);
}

void bannerad::OnDisable() {
    if (QoUtils::adManager) QoUtils::adManager->hideBannerAd();
}
