/*
 * Runs a hazard's on-off cycle as a chain of routines, each starting its successor. Start finds
 * the renderer and collider, takes the material to fade and launches the chain picked by type,
 * which is read only there, so changing it later has no effect. The fading chain passes through
 * FadeTo, whose completion callback starts the next routine; the blinking chain starts it
 * directly.
 */
#include "gameplay/platform_fade_kill.h"

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

void PlatformFadeKill::Start() {
    _renderer = GetComponent<eng::MeshRenderer>();
    _collider = GetComponent<eng::Collider>();
    // The renderer's own copy, so that a material shared with other objects never fades.
    if (_renderer && !_renderer->SharedMaterials().empty()) _material = _renderer->Materials().front();
    if (type == 0) {
        StartRoutine(Type1Start());
    } else if (type == 1) {
        StartRoutine(Type2Start());
    }
}

eng::Routine PlatformFadeKill::Type1Start() {
    co_await eng::WaitForSeconds{kHoldSeconds};
    // The routine ends once the tween is under way, so the collider stays on through the fade;
    // Type1Stop turns it off after alpha has reached 0.
    FadeTo(0.0f, &PlatformFadeKill::Type1Stop);
}

eng::Routine PlatformFadeKill::Type1Stop() {
    SetColliderEnabled(false);
    co_await eng::WaitForSeconds{kHoldSeconds};
    SetColliderEnabled(true);
    FadeTo(1.0f, &PlatformFadeKill::Type1Start);
}

eng::Routine PlatformFadeKill::Type2Start() {
    SetRendererEnabled(true);
    SetColliderEnabled(true);
    co_await eng::WaitForSeconds{kHoldSeconds};
    StartRoutine(Type2Stop());
}

eng::Routine PlatformFadeKill::Type2Stop() {
    SetRendererEnabled(false);
    SetColliderEnabled(false);
    co_await eng::WaitForSeconds{kHoldSeconds};
    StartRoutine(Type2Start());
}

void PlatformFadeKill::FadeTo(float to, eng::Routine (PlatformFadeKill::*then)()) {
    // The tween is bound to the renderer, which may outlive this component: it reaches it only through a Ref.
    const eng::Ref<PlatformFadeKill> self(this);
    // The tween starts from the stored _alpha, and the write-back at each step leaves it at 0 or 1
    // for the next fade to start from.
    eng::Tweens::Value(
        _alpha, to, kFadeSeconds,
        [self](float alpha) {
            if (!self) return;
            self->_alpha = alpha;
            if (self->_material) self->_material->SetColor("_Color", eng::Color{1, 1, 1, alpha});
        },
        _renderer.Get())
        .OnComplete([self, then] {
            // The renderer outlives a deactivated object, whose cycle has stopped for good.
            if (self && self->GetSceneObject()->ActiveInHierarchy()) self->StartRoutine((self.Get()->*then)());
        });
}

void PlatformFadeKill::SetColliderEnabled(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
}

void PlatformFadeKill::SetRendererEnabled(bool enabled) {
    if (_renderer) _renderer->SetEnabled(enabled);
}

// Only the first failing test is reported, and error is left untouched on success. A first
// material slot that exists but is empty fails too, since that slot is the one Start takes.
bool PlatformFadeKill::CheckLoad(const PlatformFadeKill& hazard, std::string& error) {
    const eng::MeshRenderer* renderer = hazard.GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        error = "a timed hazard needs a MeshRenderer on its own object";
    } else if (renderer->SharedMaterials().empty() || !renderer->SharedMaterials().front()) {
        error = "the timed hazard's renderer has no material to fade";
    } else if (!hazard.GetComponent<eng::Collider>()) {
        error = "a timed hazard needs a collider on its own object";
    } else {
        return true;
    }
    return false;
}
