/*
 * Passes enabling on to the shared ad manager, if there is one.
 */
#include "sdk/insterad.h"

#include "sdk/qo_ad_manager.h"
#include "sdk/qo_utils.h"

void insterad::OnEnable() {
    if (QoUtils::adManager) QoUtils::adManager->showIntersititialAd(pos);
}
