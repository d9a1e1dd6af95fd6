#include "sdk/qo_game_analytics.h"

#include "engine/core/guarded_call.h"
#include "engine/core/settings.h"
#include "engine/core/trace.h"
#include "sdk/event_level_info.h"
#include "sdk/java_class_helper.h"
#include "sdk/level_status.h"
#include "sdk/plat_utils.h"
#include "sdk/qo_ad_json.h"
#include "sdk/qo_ad_location.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_common_config.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_http_request.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_log_text.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_tool.h"
#include "sdk/qo_utils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr const char* kLoginCallBack = "The analytics login's callback";
constexpr const char* kDeviceInfoFailed = "获取设备信息失败";
constexpr const char* kNoComponent = "the SDK component is gone or inactive: nothing was sent";
constexpr int kEventType = 2;  // every custom event: the server's "custom" kind
constexpr float kQueueSeconds = 10;

void TraceLevel(const char* kind, int level) {
    eng::Trace::Write("analytics", {{"kind", kind}, {"level", level}});
}

void TraceEvent(const std::string& name) {
    eng::Trace::Write("analytics", {{"kind", "event"}, {"name", name}});
}

// "<Report> #level=N", or with the game's name when one is given.
std::string LevelLine(const std::string& report, int level, const std::string& gameName) {
    if (gameName.empty()) return report + " #level=" + std::to_string(level);
    return report + " 游戏名: " + gameName + ", 关卡数：" + std::to_string(level);
}

// A message's JSON text. Text the game handed in may hold invalid UTF-8; it is replaced rather than thrown on.
std::string MessageText(const eng::Json& data) {
    return data.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

// `fn`, run at most once however often the result is called, and guarded: a callback that throws is logged.
QoGameAnalytics::CallBack Once(QoGameAnalytics::CallBack fn, const char* context) {
    auto pending = std::make_shared<QoGameAnalytics::CallBack>(std::move(fn));
    return [pending, context](bool ret, const std::string& msg) {
        if (!*pending) return;
        QoGameAnalytics::CallBack callBack = std::move(*pending);
        *pending = nullptr;
        eng::GuardedCall(context, callBack, ret, msg);
    };
}

// A server reply: a JSON object, and its "code" when that is an integer (a number or a text holding one).
struct ServerReply {
    eng::Json json;
    std::optional<std::int32_t> code;
};

std::optional<ServerReply> ReadReply(const std::string& text) {
    ServerReply reply;
    std::string error;
    if (!eng::ParseJson(text, "the server's reply", reply.json, error) || !reply.json.is_object()) return std::nullopt;
    if (const auto it = reply.json.find("code"); it != reply.json.end()) reply.code = QoAdJson::ReadInt32(*it);
    return reply;
}

// The user id of a login reply whose code is 0, or nothing when it has no integer "data"."uid".
std::optional<std::int32_t> UidOf(const eng::Json& reply) {
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    const auto uid = data->find("uid");
    if (uid == data->end()) return std::nullopt;
    return QoAdJson::ReadInt32(*uid);
}

}  // namespace

// ---- switches and the protocol's pieces -------------------------------------------------------------------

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

std::string QoGameAnalytics::MAIN_URL() {
    std::string base = eng::Settings::Current().GetString("sdk.main_url");
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base;
}

std::string QoGameAnalytics::LOGIN_URL() {
    return MAIN_URL() + "as/login/v2";
}

std::string QoGameAnalytics::EVENT_AD_URL() {
    return MAIN_URL() + "ae/ad";
}

std::string QoGameAnalytics::EVENT_URL() {
    return MAIN_URL() + "ae/event";
}

std::string QoGameAnalytics::EVENT_LEVEL_URL() {
    return MAIN_URL() + "ae/glevel";
}

void QoGameAnalytics::getStaticParame(eng::Json& data) {
    if (!QoUtils::openAd) return;
    data["app_id"] = QoUtils::config ? QoUtils::config->otherConfig->kd_app_id : std::string();
    data["sdk_version"] = QoUtils::version;
    data["app_type"] = 3;
    data["country"] = "CN";
    const std::string uuid = QOLocalStorage::getStringItem(QoConstant::ST_KEY_UUID, "");
    // A fresh id for this one message when the device has none stored; it is not kept.
    data["uuid"] = uuid.empty() ? QoUtils::agenerteUUID() : uuid;
    data["uid"] = QOLocalStorage::getIntItem(QoConstant::ST_KEY_UID, -1);
    data["is_aes"] = false;
}

void QoGameAnalytics::connect(const std::string& url, const eng::Json& data, CallBack callBack) {
    if (!QoUtils::openAd) return;
    showLog("connect: #url" + QoLogText::MaskedText(url) + " #paramer:" + QoLogText::MaskedJson(data));
    const QoUtils* host = QoUtils::instance.Get();
    if (!host || !host->GetSceneObject()->ActiveInHierarchy()) {
        // The requests run as routines on the SDK component, which an inactive object refuses; nothing would
        // ever answer the caller.
        if (callBack) callBack(false, kNoComponent);
        return;
    }
    auto shared = std::make_shared<CallBack>(std::move(callBack));
    QoUtils::sendPostRequest(url, {{"data", MessageText(data)}},
                             HttpRequestCallBack(
                                 [shared](const std::string& reply) {
                                     if (*shared) (*shared)(true, reply);
                                 },
                                 [shared](const std::string& error) {
                                     if (*shared) (*shared)(false, error);
                                 }));
}

void QoGameAnalytics::showLog(const std::string& message) {
    QoUtils::showLog("[KdAnalytics] --- " + message);
}

// ---- level reports ----------------------------------------------------------------------------------------

void QoGameAnalytics::ReportLevel(int level, const std::string& status, const std::string& gameName) {
    if (!checkSwitch()) return;
    if (PlatUtils::isAndroid()) {
        if (gameName.empty()) {
            JavaClassHelper::CallStatic("eventLevel", {level, status});
        } else {
            JavaClassHelper::CallStatic("eventLevel", {level, status, gameName});
        }
        return;
    }
    eng::Json data = EventLevelInfo(level, status).toJsonData();
    getStaticParame(data);
    connect(EVENT_LEVEL_URL(), data, [](bool ret, const std::string& text) {
        showLog((ret ? "上报关卡事件成功:" : "上报关卡事件失败:") + QoLogText::MaskedText(text));
    });
}

void QoGameAnalytics::GameStart(int level, const std::string& gameName) {
    TraceLevel("start", level);
    if (!QoUtils::openAd) return;
    QoUtils::showLog(LevelLine("GameStart", level, gameName));
    ReportLevel(level, LevelStatus::GameStart, gameName);
}

void QoGameAnalytics::GameWin(int level, bool showAd, const std::string& gameName) {
    TraceLevel("win", level);
    if (!QoUtils::openAd) return;
    QOLocalStorage::setIntItem(QoConstant::ST_KEY_LEVEL_COMPLETE_COUNT,
                               QOLocalStorage::getIntItem(QoConstant::ST_KEY_LEVEL_COMPLETE_COUNT, 0) + 1);
    QoUtils::showLog(LevelLine("GameWin", level, gameName));
    if (showAd) RunGameOverAd(LevelStatus::GameWin, level);
    ReportLevel(level, LevelStatus::GameWin, gameName);
}

void QoGameAnalytics::GameFail(int level, bool showAd, const std::string& gameName) {
    TraceLevel("fail", level);
    if (!QoUtils::openAd) return;
    QoUtils::showLog(LevelLine("GameFail", level, gameName));
    if (showAd) RunGameOverAd(LevelStatus::GameFail, level);
    ReportLevel(level, LevelStatus::GameFail, gameName);
}

void QoGameAnalytics::RunGameOverAd(const std::string& levelStatus, int level) {
    // A configuration value that does not parse is an error for the caller of a getter; the game's report
    // must not fail for it, so it is logged here and the report goes on.
    eng::GuardedCall("The end-of-level ad", &QoGameAnalytics::showGameOverAd, levelStatus, level);
}

void QoGameAnalytics::showGameOverAd(const std::string& levelStatus, int level) {
    if (!QoUtils::openAd) return;
    const int interval = QoUtils::getConfigIntValue("auto_video_interval", -1);
    const std::string showType = QoUtils::getConfigStrValue("auto_video_show_type", "all");
    const std::string videoType = QoUtils::getConfigStrValue("auto_video_type", "full_video");
    const bool due = interval >= 1 && level % interval == 0 &&
                     (showType == "all" || (showType == "success" && levelStatus == LevelStatus::GameWin) ||
                      (showType == "fail" && levelStatus == LevelStatus::GameFail));
    QoAdManager* manager = QoUtils::adManager.get();
    if (due && videoType == "reward_video") {
        QoUtils::showLog("结算显示激励视频广告！");
        if (manager) manager->showReardVideoAd();
    } else if (due) {
        QoUtils::showLog("结算显示插屏视频广告！");
        if (manager) manager->showIntersitialVideoAd();
    } else {
        QoUtils::showLog("结算显示插屏广告！");
        if (manager) manager->showIntersititialAd(QoAdLocation::Over);
    }
}

// ---- custom events ----------------------------------------------------------------------------------------

void QoGameAnalytics::ReportEvent(const std::string& javaMethod, std::initializer_list<eng::HostValue> javaArgs,
                                  eng::Json body) {
    if (PlatUtils::isAndroid()) {
        JavaClassHelper::CallStatic(javaMethod, javaArgs);
        return;
    }
    getStaticParame(body);
    connect(EVENT_URL(), body, [](bool ret, const std::string& text) {
        showLog((ret ? "上报自定义事件成功:" : "上报自定义事件失败:") + QoLogText::MaskedText(text));
    });
}

namespace {

// The custom-event body before the common fields; `value` is left out for an event without one.
eng::Json EventBody(const std::string& name, const eng::Json* value, int valueType) {
    eng::Json body = eng::Json::object();
    body["event_key"] = name;
    body["event_type"] = kEventType;
    if (value) body["event_value"] = *value;
    body["event_value_type"] = valueType;
    return body;
}

}  // namespace

void QoGameAnalytics::EventWithName(const std::string& name) {
    TraceEvent(name);
    if (!QoUtils::openAd) return;
    showLog("上报自定义事件:" + name);
    if (!checkSwitch()) return;
    ReportEvent("eventWithName", {name}, EventBody(name, nullptr, 0));
}

void QoGameAnalytics::EventWithNameAndstringValue(const std::string& name, const std::string& value) {
    TraceEvent(name);
    if (!checkSwitch()) return;
    showLog("上报带字符串参数自定义事件:#name=" + name + " #value=" + value);
    const eng::Json text = value;
    ReportEvent("eventWithNameAndstringValue", {name, value}, EventBody(name, &text, 2));
}

void QoGameAnalytics::EventWithNameAndIntValue(const std::string& name, float value) {
    TraceEvent(name);
    if (!checkSwitch()) return;
    showLog(fmt::format("上报带数字参数自定义事件:#name={} #value={}", name, value));
    const eng::Json number = static_cast<double>(value);
    ReportEvent("eventWithNameAndIntValue", {name, value}, EventBody(name, &number, 1));
}

void QoGameAnalytics::EventWithNameAndJsonValue(const std::string& name, const eng::Json& value) {
    TraceEvent(name);
    if (!checkSwitch()) return;
    const std::string valueText = MessageText(value);
    showLog("上报带JSON对象参数自定义事件:#name=" + name + " #value=" + QoLogText::MaskedJson(value));
    const eng::Json text = valueText;
    ReportEvent("eventWithNameAndJsonValue", {name, valueText}, EventBody(name, &text, 3));
}

// ---- the ad-event queue -----------------------------------------------------------------------------------

void QoGameAnalytics::EventAd(KdAdType adType, KdAdStatus adStatus) {
    EventAdWithObj(adType, adStatus, std::nullopt);
}

void QoGameAnalytics::EventAdWithObj(KdAdType adType, KdAdStatus adStatus,
                                     std::optional<AdEventParameter> adEventParameter) {
    if (!checkSwitch()) return;
    eventAdList.emplace_back(adType, adStatus, std::move(adEventParameter));
}

void QoGameAnalytics::startEventAdTask() {
    QoTimer::SetInterval(kQueueSeconds, &QoGameAnalytics::processEventAdQueue, -1);
}

void QoGameAnalytics::processEventAdQueue() {
    if (!QoUtils::openAd) return;
    showLog(fmt::format("处理广告事件队列：#length={} #isProcessQueue={}", eventAdList.size(),
                        isProcessQueue ? "True" : "False"));
    if (isProcessQueue || eventAdList.empty()) return;
    isProcessQueue = true;
    const std::size_t batch = eventAdList.size();
    eng::Json events = eng::Json::array();
    for (const EventAdInfo& event : eventAdList) events.push_back(event.toJsonData());
    eng::Json message = eng::Json::object();
    getStaticParame(message);
    message["ad_data"] = MessageText(events);
    connect(EVENT_AD_URL(), message, [batch](bool ret, const std::string& text) {
        isProcessQueue = false;
        const std::optional<ServerReply> reply = ret ? ReadReply(text) : std::nullopt;
        if (reply && reply->code == 0) {
            // Events queued while the batch was out stay behind it for the next one.
            eventAdList.erase(eventAdList.begin(),
                              eventAdList.begin() + static_cast<std::ptrdiff_t>(std::min(batch, eventAdList.size())));
            showLog("上报广告事件队列成功!");
        } else {
            showLog("上报广告事件队列失败！");
        }
    });
}

// ---- login ------------------------------------------------------------------------------------------------

void QoGameAnalytics::getDeviceInfo(eng::Json& data, CallBack callBack) {
    CallBack answer = Once(std::move(callBack), "The analytics login's device-info step");
    if (!QoUtils::qoTool) {
        answer(false, kDeviceInfoFailed);
        return;
    }
    QoUtils::qoTool->getDeviceInfo(data, [answer](bool ret, const std::string& text) {
        if (!ret) {
            answer(false, kDeviceInfoFailed);
            return;
        }
        showLog("获取设备信息完成！");
        answer(true, text);
    });
}

void QoGameAnalytics::login(CallBack callBackFunc) {
    if (!QoUtils::openAd) return;
    showLog("调用登录接口");
    CallBack answer = Once(std::move(callBackFunc), kLoginCallBack);
    if (PlatUtils::isDebug()) {
        answer(true, "");
        return;
    }
    // Shared, so the data stays alive for a tool that answers later.
    auto data = std::make_shared<eng::Json>(eng::Json::object());
    getStaticParame(*data);
    getDeviceInfo(*data, [data, answer](bool ret, const std::string& text) {
        if (!ret) {
            // Whoever waits for the login (the desktop's start-up) still hears of it.
            showLog(text);
            answer(false, text);
            return;
        }
        connect(LOGIN_URL(), *data, [answer](bool res, const std::string& reply) {
            if (res) {
                ApplyLoginReply(reply);
            } else {
                showLog("登录失败!");
            }
            answer(res, reply);
        });
    });
}

void QoGameAnalytics::ApplyLoginReply(const std::string& text) {
    const std::optional<ServerReply> reply = ReadReply(text);
    if (!reply || !reply->code) {
        showLog("the login reply is not used: it is no JSON object with an integer \"code\"");
        return;
    }
    if (*reply->code != 0) return;
    const std::optional<std::int32_t> uid = UidOf(reply->json);
    if (!uid) {
        showLog("the login reply is not used: its \"data\" has no integer \"uid\"");
        return;
    }
    showLog("登录成功! >>result:" + QoLogText::MaskedText(text) + " #uid=" + std::string(QoLogText::kMask));
    QOLocalStorage::setIntItem(QoConstant::ST_KEY_UID, *uid);
    // Only an object can be a configuration; anything else counts as absent and the local one stays.
    if (const auto appData = reply->json.find("app_data"); appData != reply->json.end() && appData->is_object()) {
        QoUtils::configJsonData = std::make_shared<eng::Json>(*appData);
    }
    startEventAdTask();
}

void QoGameAnalytics::Reset() {
    eventAdList.clear();
    isProcessQueue = false;
}
