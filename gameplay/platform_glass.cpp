/*
 * Breaks a glass platform once: Glass sets a flag that nothing here clears and starts
 * DelayCallback, which swaps the pane for the effect and plays a sound.
 */
#include "gameplay/platform_glass.h"

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "shell/game_entry.h"
#include "shell/sfx_extend.h"

namespace {

// Shared by the load check and the breaking routine, so both agree on the effect: the first direct
// child with exactly that name.
eng::SceneObject* EffectOf(const eng::SceneObject& glass) {
    for (const auto& child : glass.Children()) {
        if (child->Name() == PlatformGlass::kEffectName) return child.get();
    }
    return nullptr;
}

}  // namespace

void PlatformGlass::Glass() {
    if (_isTrigger) return;
    _isTrigger = true;
    StartRoutine(DelayCallback(kBreakDelay));
}

eng::Routine PlatformGlass::DelayCallback(float time) {
    co_await eng::WaitForSeconds{time};
    eng::SceneObject* glass = GetSceneObject();
    // Hiding comes before showing, so an effect that is itself child 0 still ends up visible.
    if (eng::SceneObject* pane = glass->GetChild(0)) pane->SetActive(false);
    if (eng::SceneObject* effect = EffectOf(*glass)) effect->SetActive(true);
    // Through the effects switch like every other effect of the course.
    SfxExtend::NewPlaySound(Vostrel::GameEntry::Sound(), kFirstSound + eng::Random::Range(0, kSoundCount), "Sfx");
}

bool PlatformGlass::CheckLoad(const PlatformGlass& glass, std::string& error) {
    if (EffectOf(*glass.GetSceneObject())) return true;
    error = std::string("a glass platform needs a direct child \"") + kEffectName + "\", its breaking effect";
    return false;
}
