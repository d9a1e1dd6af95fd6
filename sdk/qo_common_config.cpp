#include "sdk/qo_common_config.h"

#include "sdk/plat_utils.h"
#include "sdk/qo_utils.h"

bool QoCommonConfig::init_local_config(const eng::Json* data) {
    if (!data) {
        QoUtils::showLog("本地配置为空，验证失败！", QoLogType::Error);
        return false;
    }
    if (PlatUtils::isAndroid()) {
        androidConfig = std::make_shared<QoNativeAndroidConfig>();
        androidConfig->init_config(*data);
    } else {
        debugConfig = std::make_shared<QoDebugConfig>();
    }
    return true;
}
