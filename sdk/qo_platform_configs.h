#pragma once
// The per-platform configuration models that QoCommonConfig holds. Only the Android model reads anything (its
// app id, version and channel); the debug model reads nothing, and the other model's analytics app id is filled
// by the loader. The three mini-game models validate their keys but nothing in the system makes them, since
// their platforms are never served.
#include "engine/core/json_reader.h"

#include <memory>
#include <optional>
#include <string>

// The Android host's configuration: copies "app_id", "version" and "channel" when present.
class QoNativeAndroidConfig {
public:
    std::optional<std::string> appId;
    std::string version = "1.0.0";
    std::string channel = "1.0.0";

    // Always true; the channel also goes into PlatUtils::native_channel.
    bool init_config(const eng::Json& data);
};

// The editor's and the desktop's configuration: nothing beyond the shared keys.
class QoDebugConfig {
public:
    std::optional<std::string> appId;
    std::string version = "1.0.0";

    bool init_config(const eng::Json& data);
};

// The section "other" of the local configuration.
class QoOtherConfig {
public:
    std::string kd_app_id;  // the analytics app id; empty = analytics are not sent over HTTP
};

// The mini-game models: each requires its keys in order and logs the first one missing.
class QoWechatConfig {
public:
    std::optional<std::string> appId;
    std::string version = "1.0.0";
    std::string reward_video_pos_id;
    std::shared_ptr<eng::Json> bannerAdConfigs;  // null until read
    std::shared_ptr<eng::Json> intersitialAdConfigs;

    // Requires "app_id", "banner_configs", "version", "reward_video_pos_id", "interstitial_configs".
    bool init_config(const eng::Json& data);
};

class QoOppoKyxConfig : public QoWechatConfig {};

class QoKwaiKyxConfig : public QoWechatConfig {
public:
    // Requires "version", then "reward_video_pos_id".
    bool init_config(const eng::Json& data);
};
