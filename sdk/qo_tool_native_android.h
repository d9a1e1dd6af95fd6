#pragma once
// QoToolNativeAndroid: the platform tool on Android, where the host's bridge class provides the services. Its
// init fires the server-init event at once, so the SDK is ready when the launch returns. Every other service
// logs and makes one static call on the bridge class through JavaClassHelper (a failed call is logged there);
// getDeviceInfo does nothing and never calls back.
#include "sdk/qo_tool.h"

class QoToolNativeAndroid : public QoTool {
public:
    // Whatever goes wrong while the event runs is caught and logged; init never throws.
    void init(const eng::Json* configJsonData) override;
    void jumpMoreGame() override;
    void jumpPravicy() override;
    void exitGame() override;
    void getDeviceInfo(eng::Json& deviceInfo, DeviceInfoCallBack callBack) override;
    void showQoRealNameAuthPanel() override;
    void vibrateToTime(int time) override;
    void showGoodReview() override;

    void ReportLevel(const std::string& levelStatus, int level) override;
    void sendEvent(const std::string& key) override;
};
