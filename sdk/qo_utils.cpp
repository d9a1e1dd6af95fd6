#include "sdk/qo_utils.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <nlohmann/json.hpp>

void QoUtils::LaunchAdCompent() {
    eng::Log::Warn("[QoCommon]: the SDK's launch is not built yet");
}

void QoUtils::init() {
    luanch_time = ConvertDateTimeToLong();
}

void QoUtils::Awake() {
    init();
}

std::int64_t QoUtils::ConvertDateTimeToLong() {
    return eng::Time::EpochMilliseconds();
}

std::shared_ptr<eng::Json> QoUtils::loadConfig() {
    return nullptr;
}

void QoUtils::registerServerInitEvent(std::function<void()> action) {
    if (!openAd || !action) return;
    if (commonIsInit) {
        action();
        return;
    }
    serverInitEvents.push_back(std::move(action));
}

void QoUtils::emitServerInit() {
    commonIsInit = true;
    auto events = std::move(serverInitEvents);
    serverInitEvents.clear();
    for (auto& action : events) action();
}

bool QoUtils::checkCommonIsInit() {
    return commonIsInit;
}

bool QoUtils::checkConfigHashKey(const std::string& key) {
    return configJsonData && configJsonData->is_object() && configJsonData->contains(key);
}

bool QoUtils::getConfigBooleanValue(const std::string&, bool defaultValue) {
    return defaultValue;
}

int QoUtils::getConfigIntValue(const std::string&, int defaultValue) {
    return defaultValue;
}

float QoUtils::getConfigFloatValue(const std::string&, float defaultValue) {
    return defaultValue;
}

std::string QoUtils::getConfigStrValue(const std::string&, const std::string& defaultValue) {
    return defaultValue;
}

eng::Json QoUtils::getConfigJsonArryValue(const std::string&) {
    return {};
}

bool QoUtils::isShowPrivacyWidget() {
    return false;
}

void QoUtils::showLog(std::string_view message, QoLogType logType) {
    if (!openAd) return;
    if (logType == QoLogType::Error) eng::Log::Error("[QoCommon]:{}", message);
}

void QoUtils::ResetForTests() {
    openAd = true;
    directShowLog = false;
    instance.Reset();
    adManager.reset();
    qoTool.reset();
    commonIsInit = false;
    config.reset();
    configJsonData.reset();
    luanch_time = 0;
    serverInitEvents.clear();
}

void QoUtils::OnHostMessage(std::string_view method, const std::string& argument) {
    if (method == "rewardVideoAdCallBack") rewardVideoAdCallBack(argument);
}
