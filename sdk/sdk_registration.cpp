/*
 * Registers the SDK component itself, then has the ad and privacy halves add theirs. The six
 * template fields let the boot scene choose which templates QoUtils uses.
 */
#include "sdk/sdk_registration.h"

#include "engine/scene/component_fields.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_ad_registration.h"
#include "sdk/sdk_privacy_registration.h"

void RegisterSdkTypes() {
    eng::ComponentRegistry::Register<QoUtils>("QoUtils")
        .Field("moreGamesWidgetTemplate", &QoUtils::moreGamesWidgetTemplate)
        .Field("privacyWidgetTemplate", &QoUtils::privacyWidgetTemplate)
        .Field("privacyPanelTemplate", &QoUtils::privacyPanelTemplate)
        .Field("nativeBannerAdTemplate", &QoUtils::nativeBannerAdTemplate)
        .Field("nativeIntersitialAdTemplate", &QoUtils::nativeIntersitialAdTemplate)
        .Field("nativeIconAdTemplate", &QoUtils::nativeIconAdTemplate);
    // A new SDK view belongs in one of these two functions; otherwise files cannot name it.
    RegisterSdkAdTypes();
    RegisterSdkPrivacyTypes();
}
