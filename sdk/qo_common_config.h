#pragma once
// QoCommonConfig: the validated configuration models of the platforms. The loader makes a fresh one at each
// initialisation; init_local_config then makes the running platform's model (Android's from the host's text,
// the debug model elsewhere). The mini-game models stay empty: their platforms are never served.
#include "sdk/qo_platform_configs.h"

#include <memory>

class QoCommonConfig {
public:
    std::shared_ptr<QoWechatConfig> wechatConfig;
    std::shared_ptr<QoOppoKyxConfig> oppoKyxConfig;
    std::shared_ptr<QoKwaiKyxConfig> kwaiKyxConfig;
    std::shared_ptr<QoDebugConfig> debugConfig;
    std::shared_ptr<QoNativeAndroidConfig> androidConfig;
    std::shared_ptr<QoOtherConfig> otherConfig = std::make_shared<QoOtherConfig>();

    // False (logged at level Error) without data; otherwise makes the platform's model from it and answers true.
    // Nothing else is validated.
    bool init_local_config(const eng::Json* data);
};

// Plain records of a local configuration layout; nothing fills them.
struct LocalConfigModel {
    std::string app_id;
    std::string package_name;
    std::string banner_id;
    std::string intersititial_id;
    std::string reward_video_id;
};

struct LocalConfigJsonArryModel {
    LocalConfigModel wechat;
    LocalConfigModel test;
};
