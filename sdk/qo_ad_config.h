#pragma once
// QoAdConfig: the ad switches of one placement, one record of the configuration's "ad_location_configs". A
// placement without a record behaves as a fresh one: both switches on.
#include <string>

class QoAdConfig {
public:
    int location = -1;
    bool show_banner_ad = true;
    bool show_intersitial_ad = true;

    // "#location=0 #show_banner_ad=True #show_intersitial_ad=False"
    std::string ToString() const;
};
