#pragma once
// bannerad: a scene script that asks for a banner at placement `pos` while it is enabled, and hides the banner
// when it is disabled.
#include "engine/scene/component.h"

class bannerad : public eng::Component {
public:
    int pos = 0;  // placement number (QoAdLocation)

protected:
    void OnEnable() override;
    void OnDisable() override;
};
