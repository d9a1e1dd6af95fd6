/*
 * Ties the ad components to the names by which scene and template files refer to them. These
 * strings must keep matching the files, even if a C++ class or member is renamed.
 */
#include "sdk/sdk_ad_registration.h"

#include "engine/scene/component_fields.h"
#include "engine/scene/component_registry.h"
#include "sdk/bannerad.h"
#include "sdk/insterad.h"
#include "sdk/native_banner_ad.h"
#include "sdk/native_icon_ad.h"
#include "sdk/native_intersititial_ad.h"

void RegisterSdkAdTypes() {
    eng::ComponentRegistry::Register<NativeBannerAd>("NativeBannerAd");
    eng::ComponentRegistry::Register<NativeIntersititialAd>("NativeIntersititialAd");
    eng::ComponentRegistry::Register<NativeIconAd>("NativeIconAd");
    eng::ComponentRegistry::Register<bannerad>("bannerad").Field("pos", &bannerad::pos);
    eng::ComponentRegistry::Register<insterad>("insterad").Field("pos", &insterad::pos);
}
