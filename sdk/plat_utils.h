#pragma once
// PlatUtils: the SDK's platform switches, read from the running platform at each call (eng::Application), so a
// test that changes the platform sees the switches follow. The mini-game platforms are never served.
#include <string>

class PlatUtils {
public:
    static bool isWechat() { return false; }
    static bool isOppoKyx() { return false; }
    static bool isKwaiKyx() { return false; }
    // The program runs as the phone build and talks to the host bridge.
    static bool isAndroid();
    // The program runs as the editor: SDK logs print, analytics send nothing, the icon ad skips its gates.
    static bool isDebug();

    // The Android configuration's "channel", copied in when that configuration is read; empty before.
    static inline std::string native_channel;
};
