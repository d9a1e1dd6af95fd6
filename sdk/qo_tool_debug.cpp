#include "sdk/qo_tool_debug.h"

#include "sdk/qo_game_analytics.h"
#include "sdk/qo_utils.h"

void QoToolDebug::init(const eng::Json*) {
    if (!QoUtils::openAd) return;
    QoGameAnalytics::login([](bool ret, const std::string&) {
        if (ret) {
            QoUtils::showLog("测试模式拉取配置成功");
        } else {
            QoUtils::showLog("测试模式拉取配置失败", QoLogType::Error);
        }
        if (QoUtils* utils = QoUtils::instance.Get()) {
            utils->emitServerInit();
        } else {
            QoUtils::showLog("the SDK component is gone: the server-init event can not fire", QoLogType::Error);
        }
    });
}
