#include "framework/base_component.h"

#include "engine/core/application.h"
#include "engine/core/time.h"

namespace fw {

bool BaseComponent::EditorResourceMode() const {
    return editorResourceMode && eng::Application::IsEditor();
}

void BaseComponent::Awake() {
    FrameworkComponent::Awake();
    eng::Application::SetTargetFrameRate(frameRate);
}

void BaseComponent::Update() {
    Framework::UpdateModules(eng::Time::DeltaTime(), eng::Time::UnscaledDeltaTime());
}

}  // namespace fw
