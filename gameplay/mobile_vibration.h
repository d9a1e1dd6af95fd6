#pragma once
// MobileVibration: the device's vibration. Only the call the player makes at a new checkpoint is here so far;
// the device back-ends arrive with the platform hazards.
class MobileVibration {
public:
    // Vibrates for the device's default time (the argument is not used), only while the save's vibration
    // setting is on.
    static void Vibrate(long milliseconds);
};
