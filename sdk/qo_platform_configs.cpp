#include "sdk/qo_platform_configs.h"

#include "engine/core/log.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_json.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string_view>

namespace {

// True when `data` has every one of `keys`; otherwise the first one missing is logged and the answer is false.
bool HasKeys(const eng::Json& data, std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) {
        if (!data.is_object() || !data.contains(key)) {
            eng::Log::Error("本地配置数据不包含‘{}’字段，联系运营获取并配置", key);
            return false;
        }
    }
    return true;
}

}  // namespace

bool QoNativeAndroidConfig::init_config(const eng::Json& data) {
    if (!data.is_object()) return true;
    if (auto it = data.find("app_id"); it != data.end()) appId = QoAdJson::Text(*it);
    if (auto it = data.find("version"); it != data.end()) version = QoAdJson::Text(*it);
    if (auto it = data.find("channel"); it != data.end()) {
        channel = QoAdJson::Text(*it);
        PlatUtils::native_channel = channel;
    }
    return true;
}

bool QoDebugConfig::init_config(const eng::Json&) {
    return true;
}

bool QoWechatConfig::init_config(const eng::Json& data) {
    if (!HasKeys(data, {"app_id", "banner_configs", "version", "reward_video_pos_id", "interstitial_configs"})) {
        return false;
    }
    appId = QoAdJson::Text(data["app_id"]);
    bannerAdConfigs = std::make_shared<eng::Json>(data["banner_configs"]);
    version = QoAdJson::Text(data["version"]);
    reward_video_pos_id = QoAdJson::Text(data["reward_video_pos_id"]);
    intersitialAdConfigs = std::make_shared<eng::Json>(data["interstitial_configs"]);
    return true;
}

bool QoKwaiKyxConfig::init_config(const eng::Json& data) {
    if (!HasKeys(data, {"version", "reward_video_pos_id"})) return false;
    version = QoAdJson::Text(data["version"]);
    reward_video_pos_id = QoAdJson::Text(data["reward_video_pos_id"]);
    return true;
}
