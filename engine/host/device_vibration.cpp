/*
 * Goes from the host's current activity to its vibrator service and asks for one timed vibration;
 * a missing service or a HostError ends in a warning and does not reach the caller.
 */
#include "engine/host/device_vibration.h"

#include "engine/core/log.h"
#include "engine/host/host_object.h"

namespace eng {

void DeviceVibration::Vibrate() {
    // Having no host is a normal case, so it passes without a warning.
    if (!HostBridge::Current()) return;
    try {
        const HostObject activity = HostObject::CurrentActivity();
        const HostObject vibrator = activity.CallObject("getSystemService", {std::string("vibrator")});
        if (!vibrator) {
            Log::Warn("No vibration: the host has no vibrator service");
            return;
        }
        vibrator.Call("vibrate", {kDefaultMilliseconds});
    } catch (const HostError& e) {
        Log::Warn("No vibration: {}", e.what());
    }
}

}  // namespace eng
