/*
 * Builds the shared ad facade on first use and restores the run state.
 */
#include "shell/game_mgr.h"

QorinAdMgr& GameMgr::qorinAdMgr() {
    static QorinAdMgr facade;
    return facade;
}

void GameMgr::Reset() {
    isGame = false;
    level = 0;
    sceneName.clear();
    skipAd = false;
    showSkin = -1;
    qorinAdMgr() = QorinAdMgr();
}
