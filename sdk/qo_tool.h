#pragma once
// QoTool: the SDK's platform-dependent services behind one interface, chosen once at start-up and kept in
// QoUtils::qoTool: QoToolNativeAndroid on Android (each service a static call on the host's bridge class),
// QoToolDebug everywhere else (the services only log). The back-end lives for the process.
//
// init is the start-up step that makes the SDK ready: it runs once, only when the configuration was valid, and
// ends in QoUtils::emitServerInit (at once on Android and in the editor; when the analytics login answers
// elsewhere). With the SDK switch off it does nothing.
//
// getDeviceInfo may never call back (the Android back-end does not): a caller must not wait on it.
// A failed host call is caught and logged by JavaClassHelper; no service throws.
#include "engine/core/json_reader.h"

#include <functional>
#include <string>

class QoTool {
public:
    using DeviceInfoCallBack = std::function<void(bool ret, const std::string& msg)>;

    virtual ~QoTool() = default;

    virtual void init(const eng::Json* configJsonData) = 0;
    virtual void jumpMoreGame() = 0;
    virtual void jumpPravicy() = 0;
    virtual void exitGame() = 0;
    // deviceInfo is the caller's message under construction; a back-end may add fields to it.
    virtual void getDeviceInfo(eng::Json& deviceInfo, DeviceInfoCallBack callBack) = 0;
    virtual void showQoRealNameAuthPanel() = 0;
    virtual void vibrateToTime(int time) = 0;  // milliseconds
    virtual void showGoodReview() = 0;

    // Not one of the platform services above, but both back-ends have them; declared here so they are reached
    // through QoUtils::qoTool like the rest.
    virtual void ReportLevel(const std::string& levelStatus, int level) = 0;
    virtual void sendEvent(const std::string& key) = 0;
};
