#include "sdk/qo_tool_native_android.h"

#include "engine/core/guarded_call.h"
#include "sdk/qo_utils.h"

void QoToolNativeAndroid::init(const eng::Json*) {
    if (!QoUtils::openAd) return;
    const std::optional<std::string> failure = eng::FailureOf([] {
        QoUtils* utils = QoUtils::instance.Get();
        if (!utils) throw std::runtime_error("the SDK component is gone");
        utils->emitServerInit();
    });
    if (failure) QoUtils::showLog("erro 初始化安卓端工具类异常！ #msg=" + *failure, QoLogType::Error);
}
