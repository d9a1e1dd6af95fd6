/*
 * Writes one placement's switches as a log line; BoolText supplies the capitalised words, since
 * fmt would print "true" and "false".
 */
#include "sdk/qo_ad_config.h"

#include <fmt/format.h>

namespace {
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string QoAdConfig::ToString() const {
    return fmt::format("#location={} #show_banner_ad={} #show_intersitial_ad={}", location, BoolText(show_banner_ad),
                       BoolText(show_intersitial_ad));
}
