#include "sdk/qo_game_analytics.h"

#include "engine/core/guarded_call.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/routine/routine_scheduler.h"
#include "sdk/java_class_helper.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_common_config.h"
#include "sdk/qo_utils.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kStart = "start";
constexpr const char* kComplete = "complete";
constexpr const char* kFail = "fail";

void AnalyticsLog(const std::string& message) {
    QoUtils::showLog("[KdAnalytics] --- " + message);
}

// Why this build's login answers with a failure: it has no connection to the analytics server.
constexpr const char* kLoginNotSent = "the analytics login is not sent: this build has no server connection";

void TraceLevel(const char* kind, int level) {
    eng::Trace::Write("analytics", {{"kind", kind}, {"level", level}});
}

// "<Report> #level=N", or with the game's name when one is given.
std::string LevelLine(const std::string& report, int level, const std::string& gameName) {
    if (gameName.empty()) return report + " #level=" + std::to_string(level);
    return report + " 游戏名: " + gameName + ", 关卡数：" + std::to_string(level);
}

void ReportLevel(int level, const char* status, const std::string& gameName) {
    if (!PlatUtils::isAndroid()) return;  // the server post comes with the reporter's HTTP side
    if (gameName.empty()) {
        JavaClassHelper::CallStatic("eventLevel", {level, std::string(status)});
    } else {
        JavaClassHelper::CallStatic("eventLevel", {level, std::string(status), gameName});
    }
}

constexpr const char* kLoginCallBack = "The analytics login's callback";

eng::Routine AnswerNextFrame(QoGameAnalytics::LoginCallBack callBack, bool ret, std::string msg) {
    co_await eng::NextFrame{};
    AnalyticsLog("登录失败!");
    eng::GuardedCall(kLoginCallBack, callBack, ret, msg);
}

}  // namespace

bool QoGameAnalytics::checkSwitch() {
    if (!QoUtils::openAd) return false;
    if (PlatUtils::isDebug()) {
        showLog("测试模式下，不进行服务器上报！");
        return false;
    }
    if (PlatUtils::isAndroid()) return true;
    if (QoUtils::config && !QoUtils::config->otherConfig->kd_app_id.empty()) return true;
    showLog("kd_app_id 未配置，不进行上报！");
    return false;
}

void QoGameAnalytics::GameStart(int level, const std::string& gameName) {
    TraceLevel("start", level);
    if (!QoUtils::openAd) return;
    QoUtils::showLog(LevelLine("GameStart", level, gameName));
    if (checkSwitch()) ReportLevel(level, kStart, gameName);
}

void QoGameAnalytics::GameWin(int level, bool showAd, const std::string& gameName) {
    TraceLevel("win", level);
    if (!QoUtils::openAd) return;
    QoUtils::showLog(LevelLine("GameWin", level, gameName));
    if (checkSwitch()) ReportLevel(level, kComplete, gameName);
}

void QoGameAnalytics::GameFail(int level, bool showAd, const std::string& gameName) {
    TraceLevel("fail", level);
    if (!QoUtils::openAd) return;
    QoUtils::showLog(LevelLine("GameFail", level, gameName));
    if (checkSwitch()) ReportLevel(level, kFail, gameName);
}

void QoGameAnalytics::EventWithName(const std::string& name) {
    eng::Trace::Write("analytics", {{"kind", "event"}, {"name", name}});
    if (!QoUtils::openAd) return;
    QoUtils::showLog("上报自定义事件:" + name);
    if (checkSwitch() && PlatUtils::isAndroid()) JavaClassHelper::CallStatic("eventWithName", {name});
}

void QoGameAnalytics::login(LoginCallBack callBackFunc) {
    if (!QoUtils::openAd || !callBackFunc) return;
    showLog("调用登录接口");
    if (PlatUtils::isDebug()) {
        eng::GuardedCall(kLoginCallBack, callBackFunc, true, std::string());
        return;
    }
    auto* routines = eng::Subsystems::Find<eng::RoutineScheduler>();
    if (!routines) {
        QoUtils::showLog("no routine scheduler runs: the analytics login can never answer", QoLogType::Error);
        return;
    }
    // Hosted on the SDK component when there is one, so the answer goes with it.
    routines->Start(AnswerNextFrame(std::move(callBackFunc), false, kLoginNotSent), QoUtils::instance.Get());
}

void QoGameAnalytics::showLog(const std::string& message) {
    AnalyticsLog(message);
}
