/*
 * Forwards a press of the button to QoUtils::qoTool, and does nothing while that pointer is unset.
 */
#include "sdk/more_game_widget.h"

#include "sdk/qo_tool.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

void MoreGameWidget::Awake() {
    SdkTemplate::BindButtons(*this);
}

void MoreGameWidget::OnBtnClickListener() {
    if (QoUtils::qoTool) QoUtils::qoTool->jumpMoreGame();
}
