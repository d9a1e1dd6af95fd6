#pragma once
// QoToolDebug: the platform tool of the editor and the desktop. Its init logs in to analytics first and fires
// the server-init event when the login answers, with success or failure; the page, exit and level services only
// log, device information answers at once, and the real-name dialog, vibration and review do nothing.
#include "sdk/qo_tool.h"

class QoToolDebug : public QoTool {
public:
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
