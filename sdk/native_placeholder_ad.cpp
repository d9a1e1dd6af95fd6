#include "sdk/native_placeholder_ad.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "sdk/qo_utils.h"

#include <string_view>

void NativePlaceholderAd::Awake() {
    for (const char* name : {kCloseButton, kDownLoadButton, kHideDownLoadButton}) {
        eng::SceneObject* object = GetSceneObject()->FindInDescendants(name);
        auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
        if (!button) continue;
        // The button may outlive the view if something moves it elsewhere; the Ref then reads null.
        eng::Ref<NativePlaceholderAd> self(this);
        button->ClickEvent().AddListener([self] {
            if (self) self->OnBtnClickListener();
        });
    }
}

void NativePlaceholderAd::OnBtnClickListener() {
    const eng::SceneObject* selected = eng::EventSystem::CurrentSelected();
    const std::string name = selected ? selected->Name() : std::string();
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
