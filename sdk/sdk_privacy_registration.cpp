/*
 * Ties the privacy side's components to the names that scene and template files use for them.
 */
#include "sdk/sdk_privacy_registration.h"

#include "engine/scene/component_fields.h"
#include "engine/scene/component_registry.h"
#include "sdk/more_game_widget.h"
#include "sdk/privacy_panel.h"
#include "sdk/privacy_widget.h"
#include "sdk/recomment_icon.h"

void RegisterSdkPrivacyTypes() {
    eng::ComponentRegistry::Register<PrivacyPanel>("PrivacyPanel");
    eng::ComponentRegistry::Register<PrivacyWidget>("PrivacyWidget");
    eng::ComponentRegistry::Register<MoreGameWidget>("MoreGameWidget");
    // Only these five members are registered. The animation state and maxRotate are not, so an
    // icon made from a file starts with the defaults in the class.
    eng::ComponentRegistry::Register<RecommentIcon>("RecommentIcon")
        .Field("gameId", &RecommentIcon::gameId)
        .Field("gameTitle", &RecommentIcon::gameTitle)
        .Field("backGround", &RecommentIcon::backGround)
        .Field("txtTitle", &RecommentIcon::txtTitle)
        .Field("ra_speed", &RecommentIcon::ra_speed);
}
