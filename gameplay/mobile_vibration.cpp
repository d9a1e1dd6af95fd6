#include "gameplay/mobile_vibration.h"

#include "shell/save_data.h"

void MobileVibration::Vibrate(long milliseconds) {
    if (!SaveData::Instance().vibra) return;
    // No device back-end yet: the desktop and headless builds have no vibration motor to drive.
}
