#pragma once
// EventLevelInfo: one level event of the analytics protocol, stamped with the SDK clock when it is made. Its JSON
// form opens the level message; the server reads the status as a number (1 start, 2 complete, 3 fail, 4 skip).
#include "engine/core/json_reader.h"

#include <cstdint>
#include <string>

class EventLevelInfo {
public:
    EventLevelInfo(int level, std::string status);

    std::string levelStatus;  // one of the LevelStatus words
    std::int64_t time = 0;    // epoch milliseconds at construction (QoUtils::ConvertDateTimeToLong)
    std::int32_t levelID = 0;

    // {"level_id", "status", "time"} in this order; "status" is left out for a word that is not a LevelStatus
    // one. Never throws: a failure is logged as an error and gives an empty object.
    eng::Json toJsonData() const;
};
