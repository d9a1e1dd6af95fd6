#pragma once
// insterad: a scene script that asks for an interstitial at placement `pos` each time it is enabled.
#include "engine/scene/component.h"

class insterad : public eng::Component {
public:
    int pos = 0;  // placement number (QoAdLocation)

protected:
    void OnEnable() override;
};
