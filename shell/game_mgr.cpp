#include "shell/game_mgr.h"

QorinAdMgr& GameMgr::qorinAdMgr() {
    static QorinAdMgr facade;
    return facade;
}
