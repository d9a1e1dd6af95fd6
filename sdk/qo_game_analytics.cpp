#include "sdk/qo_game_analytics.h"

#include "engine/core/trace.h"
#include "sdk/qo_utils.h"

void QoGameAnalytics::GameStart(int level, const std::string&) {
    eng::Trace::Write("analytics", {{"kind", "start"}, {"level", level}});
}

void QoGameAnalytics::GameWin(int level, bool, const std::string&) {
    eng::Trace::Write("analytics", {{"kind", "win"}, {"level", level}});
}

void QoGameAnalytics::GameFail(int level, bool, const std::string&) {
    eng::Trace::Write("analytics", {{"kind", "fail"}, {"level", level}});
}

void QoGameAnalytics::EventWithName(const std::string& name) {
    eng::Trace::Write("analytics", {{"kind", "event"}, {"name", name}});
}

void QoGameAnalytics::login(LoginCallBack callBackFunc) {
    if (callBackFunc) callBackFunc(true, "");
}

void QoGameAnalytics::showLog(const std::string& message) {
    QoUtils::showLog("[KdAnalytics] --- " + message);
}
