/*
 * Copies the values into a JSON array, which is present even when empty.
 */
#include "sdk/event_ad_data.h"

#include <nlohmann/json.hpp>

eng::Json EventAdData::toJsonData() const {
    eng::Json json = eng::Json::object();
    json["ad_data"] = eng::Json::array();
    for (const eng::Json& value : ad_data) json["ad_data"].push_back(value);
    return json;
}
