#pragma once
// GameData: the controller of a level scene (not the shell's Vostrel::GameData). One per level; publishes
// itself in `instance` when it wakes. When the engine starts it, it gathers the course's checkpoint platforms in
// order and places the skin stands along the course; GameLuanch starts a run on the map's saved checkpoint,
// GameStop ends it. It holds the player's current checkpoint and the deaths since it, which the player, the
// robots and the HUD read and write.
//
// Scene contract: every child of `checkPointParent` whose name contains "Checkpoint" (any letter case) is a
// checkpoint, in child order, with a direct child named exactly "PlatformStart" carrying a collider; the
// platform has a direct child "Coin" and its first child's first child is the anchor for a skin stand. A stand
// template holds a UnLockSkin; the object two levels above it is what is shown or hidden.
//
// Safe forms: a checkpoint without "PlatformStart" and a stand past the last checkpoint or without an anchor are
// skipped with a logged error; a saved progress outside the list starts at checkpoint 0; a level without
// checkpoints starts no run; a level without a RobotManager runs without robots.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

class Player;

class GameData : public eng::Component {
public:
    static inline eng::Ref<GameData> instance;

    eng::Ref<Player> player;
    eng::Ref<eng::Transform> checkPointParent;
    // The checkpoint platforms in course order; a checkpoint's number is its index here.
    std::vector<eng::Ref<eng::Transform>> platformStartObjs;
    int curPlatformStartIndex = 0;
    eng::Ref<eng::SceneObject> curPlatformStartObj;
    // Player deaths since the current checkpoint was reached.
    int curDieNum = 0;
    // The skin stands' template asset names ("Assets/GameMain/..."), spread evenly along the course.
    std::vector<std::string> skinsAd;

    void GetCheckpoints();
    void SetSkinPos();
    // Shows the coins of the checkpoints after the saved progress (never the first's or the last's).
    void InitScene();
    // Shows each stand exactly when its skin is not owned.
    void SetSkinState();
    void GameLuanch();
    void GameStop();
    eng::Transform* GetCheckpoint(eng::Transform* child) const { return child; }

    // The map's saved progress when it names a checkpoint, else 0 (logged).
    int SavedCheckpoint() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
