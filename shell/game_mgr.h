#pragma once
// GameMgr: the game's global run state as static fields, shared by gameplay and screens.
#include "engine/core/math.h"
#include "sdk/qorin_ad_mgr.h"

#include <array>
#include <memory>
#include <string>

class GameMgr {
public:
    // A run is in progress; gates the runners' collision relay and per-frame gameplay.
    static inline bool isGame = false;
    // Tint of a skin-shop cell's mask, by skin quality 0..3.
    static inline const std::array<eng::Color, 4> skinQualityColor = {
        eng::Color{0.27f, 0.75f, 0.14f, 1}, eng::Color{0, 0.7f, 1, 1}, eng::Color{0.69f, 0.14f, 0.75f, 1},
        eng::Color{0.75f, 0.36f, 0.14f, 1}};
    // Index of the chosen map, 0..2.
    static inline int level = 0;
    // Scene name of the chosen map, used to unload it; empty until a map is chosen.
    static inline std::string sceneName;
    static inline const std::array<std::string, 3> sceneNames = {"NewEasyParkour", "NewPrisonTower",
                                                                 "NewExtremeParkour"};
    // Checkpoint counts the menu measures each map's progress against (5 coins per checkpoint).
    static inline const std::array<int, 3> levelProgressMax = {50, 18, 100};
    // Admin switch: reward-gated actions succeed at once without an ad.
    static inline bool skipAd = false;
    // Returns to the menu through the settings form's back button; the menu opens the skin shop at exactly 0.
    static inline int showSkin = -1;

    // The game's one ad facade, made on first access.
    static QorinAdMgr& qorinAdMgr();

    // Every field above back to its start value and the facade's reward callback dropped, for a program that
    // starts over in the same process.
    static void Reset();
};
