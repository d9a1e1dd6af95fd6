#pragma once
// The phone host's stand-in as the SDK's bridge class would answer it, for "--platform android" without a phone:
// "getLocalConfig" returns the text of the file the setting "host.local_config" names (relative to the data
// root unless absolute; empty, with a warning, when it cannot be read), and "showVideo" is answered a frame
// later by the reward result message to "QoUtils": {"code":1,"msg":"ok"}, or {"code":0,"msg":"fail"} when the
// setting "host.reward_result" is "fail". Both settings are read at each call. Every other method of the class
// is recorded and does nothing.
#include "engine/host/host_stand_in.h"

#include <memory>

std::unique_ptr<eng::HostStandIn> MakeQoHostStandIn();
