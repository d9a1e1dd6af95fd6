#pragma once
// QoToolDebug: the platform tool of the editor and the desktop. Its init logs in to analytics first and fires
// the server-init event when the login answers, with success or failure.
#include "sdk/qo_tool.h"

class QoToolDebug : public QoTool {
public:
    void init(const eng::Json* configJsonData) override;
};
