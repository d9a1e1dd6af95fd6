#pragma once
// PrivacyWidget: the script of the floating privacy button, made and placed by QoUtils::showPrivacyWidget from
// the template named in QoUtils::privacyWidgetTemplate. Its buttons, bound when it wakes, open the host's own
// privacy agreement on Android and the SDK's consent panel in widget mode everywhere else.
#include "engine/scene/component.h"

class PrivacyWidget : public eng::Component {
public:
    void OnBtnClickListener();

protected:
    void Awake() override;
};
