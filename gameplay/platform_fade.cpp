#include "gameplay/platform_fade.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/base_component.h"
#include "shell/game_entry.h"
#include "shell/sfx_extend.h"

namespace {

constexpr float kHalfAlpha = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kStageSeconds = 1.0f;  // half transparent, then gone, for this long each

}  // namespace

void PlatformFade::Start() {
    eng::SceneObject* body = GetSceneObject()->GetChild(0);
    _renderer = body ? body->GetComponent<eng::MeshRenderer>() : nullptr;
    // The renderer's own copy, so that each platform fades alone.
    if (_renderer && !_renderer->SharedMaterials().empty()) _material = _renderer->Materials().front();
}

void PlatformFade::FadeStart(bool isPlayer) {
    if (_trigger) return;
    _trigger = true;
    // The tween is bound to the renderer on child 0, which may outlive this component: it reaches the platform
    // only through a Ref.
    const eng::Ref<PlatformFade> self(this);
    eng::Tweens::Value(
        1.0f, kHalfAlpha, kFadeSeconds,
        [self](float value) {
            if (self) self->SetAlpha(value);
        },
        _renderer.Get())
        .OnComplete([self] {
            // The base component outlives the level; the platform's own component may be disabled meanwhile.
            fw::BaseComponent* base = Vostrel::GameEntry::Base();
            if (self && base) base->StartRoutine(self->ObjState());
        });
    if (isPlayer) {
        const int sound = kFirstSound + GetSceneObject()->GetSiblingIndex() % kSoundCount;
        SfxExtend::NewPlaySound(Vostrel::GameEntry::Sound(), sound, "Sfx");
    }
}

eng::Routine PlatformFade::ObjState() {
    // Runs on a host that outlives the level: after every wait the platform may be gone with its scene.
    const eng::Ref<PlatformFade> self(this);
    co_await eng::WaitForSeconds{kStageSeconds};
    if (!self) co_return;
    SetChildState(false);
    co_await eng::WaitForSeconds{kStageSeconds};
    if (!self) co_return;
    _trigger = false;
    SetAlpha(1.0f);
    SetChildState(true);
}

void PlatformFade::SetChildState(bool state) {
    for (const auto& child : GetSceneObject()->Children()) child->SetActive(state);
}

void PlatformFade::SetAlpha(float alpha) {
    if (!_material) return;
    if (_material->HasProperty("_Alpha")) {
        _material->SetFloat("_Alpha", alpha);
    } else {
        _material->SetColor("_Color", eng::Color{1, 1, 1, alpha});
    }
}

bool PlatformFade::CheckLoad(const PlatformFade& fade, std::string& error) {
    const eng::SceneObject* body = fade.GetSceneObject()->GetChild(0);
    const eng::MeshRenderer* renderer = body ? body->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!body) {
        error = "a fading platform needs a child 0 with the renderer it fades, and has no child";
    } else if (!renderer) {
        error = "the fading platform's child 0 '" + body->Name() + "' has no MeshRenderer";
    } else if (!renderer->SharedMaterial()) {
        error = "the renderer of the fading platform's child 0 '" + body->Name() + "' has no material";
    } else {
        return true;
    }
    return false;
}
