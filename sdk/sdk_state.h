#pragma once
// The SDK's process-wide state as one thing that can be put back: QoUtils's statics, the bridge class's handle,
// the platform channel and the timer service. A program that starts over in the same process (a test after
// another test) calls ResetSdkState first and sees what a fresh program sees. Only while no eng::Runtime exists.

void ResetSdkState();
