#pragma once
// The SDK's process-wide state as one thing that can be put back: QoUtils's statics, both handles of the bridge
// class (the helper's and the Android ad back-end's), the platform channel, the timer service and the analytics
// queue. A program that starts over in the same process (a test after another test) calls ResetSdkState first and
// sees what a fresh program sees. Only while no eng::Runtime exists.

void ResetSdkState();
