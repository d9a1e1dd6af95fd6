#pragma once
// QoTool: the SDK's platform-dependent services behind one interface, chosen once at start-up and kept in
// QoUtils::qoTool: QoToolNativeAndroid on Android (the host's bridge class), QoToolDebug everywhere else.
//
// init is the start-up step that makes the SDK ready: it runs once, only when the configuration was valid, and
// ends in QoUtils::emitServerInit (at once on Android; when the analytics login answers elsewhere). With the SDK
// switch off it does nothing.
#include "engine/core/json_reader.h"

class QoTool {
public:
    virtual ~QoTool() = default;

    virtual void init(const eng::Json* configJsonData) = 0;
};
