#include "sdk/qo_tool_native_android.h"

#include "sdk/java_class_helper.h"
#include "sdk/qo_utils.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

void QoToolNativeAndroid::init(const eng::Json*) {
    if (!QoUtils::openAd) return;
    // The line carries the error's own message.
    const auto report = [](std::string_view message) {
        QoUtils::showLog("erro 初始化安卓端工具类异常！ #msg=" + std::string(message), QoLogType::Error);
    };
    try {
        QoUtils* utils = QoUtils::instance.Get();
        if (!utils) throw std::runtime_error("the SDK component is gone");
        utils->emitServerInit();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("an unknown exception");
    }
}

void QoToolNativeAndroid::jumpMoreGame() {
    QoUtils::showLog("点击了更多游戏挂件");
    JavaClassHelper::CallStatic("showNativeMoreGame");
}

void QoToolNativeAndroid::jumpPravicy() {
    QoUtils::showLog("点击了隐私协议挂件");
    JavaClassHelper::CallStatic("showPrivacyAgreement");
}

void QoToolNativeAndroid::exitGame() {
    QoUtils::showLog("调用退出游戏功能");
    JavaClassHelper::CallStatic("gameExit");
}

// The host has no device-information call: the callback never runs.
void QoToolNativeAndroid::getDeviceInfo(eng::Json&, DeviceInfoCallBack) {}

void QoToolNativeAndroid::showQoRealNameAuthPanel() {
    QoUtils::showLog("调用原生实名制认证弹窗");
    JavaClassHelper::CallStatic("showRealNameAuthPanel", {std::string()});
}

void QoToolNativeAndroid::vibrateToTime(int time) {
    QoUtils::showLog("震动:" + std::to_string(time) + "毫秒");
    JavaClassHelper::CallStatic("vibrateToTime", {std::int32_t{time}});
}

void QoToolNativeAndroid::showGoodReview() {
    QoUtils::showLog("展示好评弹窗");
    JavaClassHelper::CallStatic("jumpToHp");
}

void QoToolNativeAndroid::ReportLevel(const std::string& levelStatus, int level) {
    QoUtils::showLog("关卡上报：#levelStatus=" + levelStatus + " #level=" + std::to_string(level));
    JavaClassHelper::CallStatic("eventLevel", {std::int32_t{level}, levelStatus});
}

void QoToolNativeAndroid::sendEvent(const std::string&) {}
