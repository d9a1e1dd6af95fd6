#pragma once
// EventAdInfo: one ad event waiting in the analytics reporter's queue, stamped with the SDK clock when it is made.
// The queue posts the events' JSON forms in batches.
#include "engine/core/json_reader.h"
#include "sdk/ad_event_parameter.h"
#include "sdk/kd_ad_status.h"
#include "sdk/kd_ad_type.h"

#include <cstdint>
#include <optional>

class EventAdInfo {
public:
    EventAdInfo(KdAdType adType, KdAdStatus adStatus, std::optional<AdEventParameter> adEventParameter);

    KdAdType adType;
    KdAdStatus adStatus;
    std::optional<AdEventParameter> adEventParameter;  // none: the event has no details
    std::int64_t time = 0;                             // epoch milliseconds at construction

    // {"ad_type", "ad_status", "ad_id", "ad_info", "time"} in this order, the numbers of the enumerations;
    // "ad_id" only when there are details with a non-empty id, "ad_info" (the details' JSON) whenever there are
    // details. Never throws: a failure is logged as an error and gives an empty object.
    eng::Json toJsonData() const;
};
