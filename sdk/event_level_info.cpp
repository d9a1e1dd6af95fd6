/*
 * Stamps a level event with the clock at construction and builds its JSON form inside a guard,
 * mapping the status word to its protocol number on the way.
 */
#include "sdk/event_level_info.h"

#include "engine/core/guarded_call.h"
#include "sdk/level_status.h"
#include "sdk/qo_utils.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace {

// The comparison is exact, so a word that differs in any character gives no number.
std::optional<int> StatusNumber(const std::string& status) {
    if (status == LevelStatus::GameStart) return 1;
    if (status == LevelStatus::GameWin) return 2;
    if (status == LevelStatus::GameFail) return 3;
    if (status == LevelStatus::GameSkip) return 4;
    return std::nullopt;
}

}  // namespace

EventLevelInfo::EventLevelInfo(int level, std::string status)
    : levelStatus(std::move(status)), time(QoUtils::ConvertDateTimeToLong()), levelID(level) {}

eng::Json EventLevelInfo::toJsonData() const {
    eng::Json json = eng::Json::object();
    const std::optional<std::string> failure = eng::FailureOf([&] {
        json["level_id"] = levelID;
        if (const std::optional<int> number = StatusNumber(levelStatus)) json["status"] = *number;
        json["time"] = time;
    });
    if (!failure) return json;
    QoUtils::showLog("EventLevelInfo toJsonData erro msg =" + *failure, QoLogType::Error);
    // Answers a new object because `json` may already hold some of the fields.
    return eng::Json::object();
}
