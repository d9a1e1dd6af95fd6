#pragma once
// GameHud: what gameplay needs of the in-game HUD, as a narrow interface. The HUD form (a screen, above this
// layer) implements it and publishes itself with SetInstance; gameplay reads Instance() and skips its HUD calls
// while there is none. Tests publish a double.
//
// Lifetime: the slot holds the HUD's host component by eng::Ref, so a destroyed HUD reads as absent.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>

class UnLockSkin;

class GameHud {
public:
    virtual ~GameHud() = default;

    // The progress bar and text for checkpoint `index` (from 0); GetProgress: the text shown now.
    virtual void SetProgress(int index) = 0;
    virtual std::string GetProgress() const = 0;
    // Adds `value` coins to the map's and the save's counts.
    virtual void SetCoin(int value) = 0;
    // Shows a short hint line for 1 s.
    virtual void ShowHint(const std::string& str) = 0;
    // The skip offer after repeated deaths, and the skin-unlock offer of a skin stand.
    virtual void OpenSkipAd() = 0;
    virtual void ShowUnlockSkin(UnLockSkin* unLockSkin) = 0;
    // The on-screen joystick, positions in screen pixels.
    virtual void SetMovePos(eng::Vector2 pos) = 0;
    virtual void MovePlayer(eng::Vector2 pos) = 0;
    virtual void StopMove() = 0;
    // The HUD's object is active in the hierarchy.
    virtual bool IsActive() const = 0;
    // Where routines that must stop with the HUD run (the hint hands' re-show timers).
    virtual eng::Component* RoutineHost() const = 0;

    // The published HUD, or null when none is published or its host component is gone.
    static GameHud* Instance();
    // Publishes `hud`, whose RoutineHost() must be a live component; null clears the slot.
    static void SetInstance(GameHud* hud);

private:
    static inline GameHud* s_hud = nullptr;
    static inline eng::Ref<eng::Component> s_host;
};
