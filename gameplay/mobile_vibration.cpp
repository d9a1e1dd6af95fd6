/*
 * Passes the game's vibration and host queries to the engine's device layer; the save's setting is
 * consulted in Vibrate alone.
 */
#include "gameplay/mobile_vibration.h"

#include "engine/host/device_vibration.h"
#include "engine/host/host_class.h"
#include "shell/save_data.h"

void MobileVibration::Vibrate(long /*milliseconds*/) {
    if (!SaveData::Instance().vibra) return;
    eng::DeviceVibration::Vibrate();
}

void MobileVibration::AndroidVibrate(long /*milliseconds*/) {
    eng::DeviceVibration::Vibrate();
}

void MobileVibration::IOSVibrate() {
    eng::DeviceVibration::Vibrate();
}

eng::HostObject MobileVibration::GetHostActivity() {
    return eng::HostObject::CurrentActivity();
}

std::int32_t MobileVibration::GetAndroidSDKVersion() {
    // The dollar sign is Java's runtime notation for a nested class, here VERSION inside
    // android.os.Build.
    return eng::HostClass::Find("android.os.Build$VERSION").GetStaticInt("SDK_INT");
}
