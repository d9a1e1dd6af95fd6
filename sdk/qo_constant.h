#pragma once
// QoConstant: the SDK's fixed names: the host's bridge class and the keys of its preference store.
#include <string>

struct QoConstant {
    // The host app's bridge class, whose static methods the SDK calls on Android.
    static inline const std::string JniClassName = "aa.b.c.a";
    // Preference keys: the analytics user id, the device's stored UUID, the privacy panel's consent, and the
    // count of completed levels (written by the analytics reporter, read by the good-review gate).
    static inline const std::string ST_KEY_UID = "st_key_uid";
    static inline const std::string ST_KEY_UUID = "st_key_uuid";
    static inline const std::string ST_KEY_PRIVACY_PANEL = "st_key_privacy_panel";
    static inline const std::string ST_KEY_LEVEL_COMPLETE_COUNT = "levelComplateCount";
};
