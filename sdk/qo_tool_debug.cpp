#include "sdk/qo_tool_debug.h"

#include "engine/core/guarded_call.h"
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

void QoToolDebug::jumpMoreGame() {
    QoUtils::showLog("点击了更多游戏挂件");
}

void QoToolDebug::jumpPravicy() {
    QoUtils::showLog("点击了隐私协议挂件");
}

void QoToolDebug::exitGame() {
    QoUtils::showLog("调用退出游戏功能");
}

void QoToolDebug::getDeviceInfo(eng::Json&, DeviceInfoCallBack callBack) {
    if (callBack) eng::GuardedCall("The device information's callback", callBack, true, std::string("微信获取设备信息完成"));
}

// The desktop has no real-name dialog, no vibrator and no store page.
void QoToolDebug::showQoRealNameAuthPanel() {}

void QoToolDebug::vibrateToTime(int) {}

void QoToolDebug::showGoodReview() {}

void QoToolDebug::ReportLevel(const std::string& levelStatus, int level) {
    QoUtils::showLog("关卡上报：#levelStatus=" + levelStatus + " #level=" + std::to_string(level) + "，成功！");
}

void QoToolDebug::sendEvent(const std::string&) {}
