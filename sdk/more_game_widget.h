#pragma once
// MoreGameWidget: the script of the floating more-games button, made and placed by QoUtils::showMoreGamesWidget
// from the template named in QoUtils::moreGamesWidgetTemplate. Its buttons, bound when it wakes, ask the platform
// tool for the more-games page.
#include "engine/scene/component.h"

class MoreGameWidget : public eng::Component {
public:
    void OnBtnClickListener();

protected:
    void Awake() override;
};
