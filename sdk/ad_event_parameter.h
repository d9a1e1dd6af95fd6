#pragma once
// AdEventParameter: the optional details of one ad event of the analytics queue: the ad's id, a result code
// (kNoCode when there is none), a message and a tag. What a constructor does not take keeps its default.
#include "engine/core/json_reader.h"

#include <cstdint>
#include <string>

class AdEventParameter {
public:
    static constexpr std::int32_t kNoCode = -999;

    explicit AdEventParameter(std::string adId);
    AdEventParameter(std::string adId, std::int32_t code, std::string msg);
    AdEventParameter(std::string adId, std::int32_t code, std::string msg, std::string tag);

    std::int32_t code = kNoCode;
    std::string msg;
    std::string tag;
    std::string adId;

    // {"adId", "code", "msg", "tag"} in this order: "adId" always, "code" unless it is kNoCode, the texts only
    // when non-empty.
    eng::Json toJsonData() const;
};
