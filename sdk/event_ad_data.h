#pragma once
// EventAdData: a holder of ad events' JSON forms under the protocol's key "ad_data". The reporter's batches write
// "ad_data" as text of their own; this record is the protocol's shape for code that wants it as a value.
#include "engine/core/json_reader.h"

#include <vector>

struct EventAdData {
    std::vector<eng::Json> ad_data;

    // {"ad_data": [...]}, the values in order.
    eng::Json toJsonData() const;
};
