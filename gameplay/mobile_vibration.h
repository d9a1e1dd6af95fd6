#pragma once
// MobileVibration: the device's vibration for the game. Vibrate is what the player calls at every new
// checkpoint and obeys the save's vibration setting; the rest reach the device directly. Without a phone host
// (desktop, headless) a vibration does nothing; the host queries fail with eng::HostError, which passes to the
// caller.
#include "engine/host/host_object.h"

#include <cstdint>

class MobileVibration {
public:
    // The device's default vibration (the argument is not used), only while the save's vibration setting is on.
    static void Vibrate(long milliseconds);
    // The device's default vibration, whatever the setting (the argument is not used).
    static void AndroidVibrate(long milliseconds);
    static void IOSVibrate();
    // The host's current activity as the engine's player class publishes it; released when the handle goes.
    // Throws eng::HostError.
    [[nodiscard]] static eng::HostObject GetHostActivity();
    // The host platform's version, "SDK_INT" of "android.os.Build$VERSION". Throws eng::HostError.
    static std::int32_t GetAndroidSDKVersion();
};
