/*
 * Logs a press under its button's name, then acts on that name: closing destroys the view's own
 * object, a download button writes one more line.
 */
#include "sdk/native_placeholder_ad.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

#include <string_view>

void NativePlaceholderAd::Awake() {
    SdkTemplate::BindButtons(*this);
}

void NativePlaceholderAd::OnBtnClickListener() {
    // Read once, so the log line and the branches below speak of the same button.
    const std::string name = SdkTemplate::PressedName();
    const std::string clickLine = m_texts.clickPrefix + name;
    if (m_texts.clickToEngineLog) {
        eng::Log::Info("{}", clickLine);
    } else {
        QoUtils::showLog(clickLine, QoLogType::Info);
    }
    if (name == kCloseButton) {
        eng::Destroy(GetSceneObject());
    } else if (name == kDownLoadButton || name == kHideDownLoadButton) {
        QoUtils::showLog(m_texts.downLoadLine, QoLogType::Info);
    }
}
