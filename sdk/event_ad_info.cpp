/*
 * Stamps an ad event with the clock at construction and builds its JSON form inside a guard that
 * turns a throw into text for the log.
 */
#include "sdk/event_ad_info.h"

#include "engine/core/guarded_call.h"
#include "sdk/qo_utils.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

EventAdInfo::EventAdInfo(KdAdType adType_, KdAdStatus adStatus_, std::optional<AdEventParameter> adEventParameter_)
    : adType(adType_),
      adStatus(adStatus_),
      adEventParameter(std::move(adEventParameter_)),
      time(QoUtils::ConvertDateTimeToLong()) {}

eng::Json EventAdInfo::toJsonData() const {
    eng::Json json = eng::Json::object();
    const std::optional<std::string> failure = eng::FailureOf([&] {
        json["ad_type"] = static_cast<std::int32_t>(adType);
        json["ad_status"] = static_cast<std::int32_t>(adStatus);
        if (adEventParameter) {
            // A non-empty id lands twice: here and as "adId" inside "ad_info".
            if (!adEventParameter->adId.empty()) json["ad_id"] = adEventParameter->adId;
            json["ad_info"] = adEventParameter->toJsonData();
        }
        json["time"] = time;
    });
    if (!failure) return json;
    QoUtils::showLog("EventAdInfo toJsonData erro msg =" + *failure, QoLogType::Error);
    // A fresh object, so fields written before the failure are not sent half done.
    return eng::Json::object();
}
