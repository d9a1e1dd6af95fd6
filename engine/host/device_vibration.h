#pragma once
// eng::DeviceVibration: the phone's vibration motor, for the device's default time. Without a host (desktop,
// editor, headless) there is no motor and nothing happens; on a host the current activity's vibrator service
// is asked to vibrate. A host that refuses is logged as a warning: a missed vibration is never worth more.
#include <cstdint>

namespace eng {

class DeviceVibration {
public:
    // The device's default vibration, in milliseconds.
    static constexpr std::int64_t kDefaultMilliseconds = 300;

    static void Vibrate();
};

}  // namespace eng
