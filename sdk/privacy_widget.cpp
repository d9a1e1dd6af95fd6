/*
 * Sends a press to the platform tool on Android, where an unset tool means nothing happens, and
 * otherwise opens the panel itself.
 */
#include "sdk/privacy_widget.h"

#include "sdk/plat_utils.h"
#include "sdk/qo_tool.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

void PrivacyWidget::Awake() {
    SdkTemplate::BindButtons(*this);
}

void PrivacyWidget::OnBtnClickListener() {
    if (!PlatUtils::isAndroid()) {
        QoUtils::showPrivacyPanel(true);
    } else if (QoUtils::qoTool) {
        QoUtils::qoTool->jumpPravicy();
    }
}
