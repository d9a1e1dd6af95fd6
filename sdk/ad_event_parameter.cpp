/*
 * Builds the detail record by moving the given strings into it, and turns it into a JSON object
 * that leaves out absent parts.
 */
#include "sdk/ad_event_parameter.h"

#include <nlohmann/json.hpp>

#include <utility>

AdEventParameter::AdEventParameter(std::string adId_) : adId(std::move(adId_)) {}

AdEventParameter::AdEventParameter(std::string adId_, std::int32_t code_, std::string msg_)
    : code(code_), msg(std::move(msg_)), adId(std::move(adId_)) {}

AdEventParameter::AdEventParameter(std::string adId_, std::int32_t code_, std::string msg_, std::string tag_)
    : code(code_), msg(std::move(msg_)), tag(std::move(tag_)), adId(std::move(adId_)) {}

eng::Json AdEventParameter::toJsonData() const {
    eng::Json json = eng::Json::object();
    json["adId"] = adId;
    // A code of 0 is still written, because -999 alone counts as absent.
    if (code != kNoCode) json["code"] = code;
    if (!msg.empty()) json["msg"] = msg;
    if (!tag.empty()) json["tag"] = tag;
    return json;
}
