#pragma once
// A HUD double for the gameplay tests: records every call gameplay makes on the HUD and keeps a progress text.
// Its coin step adds to the save's total as the HUD does, so what gameplay reports after it can be checked.
#include "gameplay/game_hud.h"
#include "shell/save_data.h"

#include <string>
#include <vector>

class HudDouble : public eng::Component, public GameHud {
public:
    std::vector<int> progress;
    std::vector<int> coins;
    std::vector<std::string> hints;
    int skipOffers = 0;
    std::vector<int> unlockOffers;  // skin numbers
    std::string progressText = "CHECKPOINT 0(0%)";
    bool active = true;

    void SetProgress(int index) override {
        progress.push_back(index);
        progressText = "CHECKPOINT " + std::to_string(index);
    }
    std::string GetProgress() const override { return progressText; }
    void SetCoin(int value) override {
        coins.push_back(value);
        SaveData::Instance().coin += value;
    }
    void ShowHint(const std::string& str) override { hints.push_back(str); }
    void OpenSkipAd() override { ++skipOffers; }
    void ShowUnlockSkin(UnLockSkin* unLockSkin) override;
    void SetMovePos(eng::Vector2) override {}
    void MovePlayer(eng::Vector2) override {}
    void StopMove() override {}
    bool IsActive() const override { return active; }
    eng::Component* RoutineHost() const override { return const_cast<HudDouble*>(this); }
};

#include "gameplay/unlock_skin.h"

inline void HudDouble::ShowUnlockSkin(UnLockSkin* unLockSkin) {
    unlockOffers.push_back(unLockSkin->skinNum);
}
