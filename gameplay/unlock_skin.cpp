/*
 * Hands the pickup itself to the HUD, when one exists.
 */
#include "gameplay/unlock_skin.h"

#include "gameplay/game_hud.h"

void UnLockSkin::Show() {
    if (GameHud* hud = GameHud::Instance()) hud->ShowUnlockSkin(this);
}
