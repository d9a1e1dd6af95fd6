#pragma once
// QoToolNativeAndroid: the platform tool on Android, where the host's bridge class provides the services. Its
// init fires the server-init event at once, so the SDK is ready when the launch returns.
#include "sdk/qo_tool.h"

class QoToolNativeAndroid : public QoTool {
public:
    // Whatever goes wrong while the event runs is caught and logged; init never throws.
    void init(const eng::Json* configJsonData) override;
};
