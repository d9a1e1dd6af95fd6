/*
 * Hands out the raw HUD pointer only while its host lives.
 */
#include "gameplay/game_hud.h"

GameHud* GameHud::Instance() {
    return s_host ? s_hud : nullptr;
}

void GameHud::SetInstance(GameHud* hud) {
    s_hud = hud;
    s_host = hud ? hud->RoutineHost() : nullptr;
}
