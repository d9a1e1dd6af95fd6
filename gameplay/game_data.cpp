/*
 * Turns a level's scene objects into a numbered course and runs play on it. Start-up fills
 * platformStartObjs and hangs the skin stands on those platforms; the indices of that list then
 * serve as checkpoint numbers for the coins, the stands and the saved progress. Launching sets the
 * scene to match the save before the player and the robots start, and stopping recycles both. The
 * list holds weak references, so its entries are tested before use.
 */
#include "gameplay/game_data.h"

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "gameplay/name_test.h"
#include "gameplay/player.h"
#include "gameplay/robot_manager.h"
#include "gameplay/unlock_skin.h"
#include "shell/game_mgr.h"
#include "shell/save_data.h"

#include <map>

namespace {

// Looks one level down only and compares the name exactly, letter case included; the first match
// wins, and null means there is none.
eng::SceneObject* DirectChild(const eng::SceneObject& parent, std::string_view name) {
    for (const auto& child : parent.Children()) {
        if (child->Name() == name) return child.get();
    }
    return nullptr;
}

// The anchor of a skin stand: the platform's first child's first child.
eng::SceneObject* StandAnchor(const eng::SceneObject& platform) {
    eng::SceneObject* first = platform.ChildCount() > 0 ? platform.GetChild(0) : nullptr;
    return first && first->ChildCount() > 0 ? first->GetChild(0) : nullptr;
}

}  // namespace

// Publishes this level before Start runs, and turns off collisions between the player and robot
// layers so that runners pass through one another.
void GameData::Awake() {
    instance = this;
    platformStartObjs.clear();
    eng::Physics::IgnoreLayerCollision(eng::Layers::NameToLayer("Player"), eng::Layers::NameToLayer("Robot"));
}

// The order matters: the stands are spread over the list that GetCheckpoints fills, and with an
// empty list each of them would be skipped.
void GameData::Start() {
    GetCheckpoints();
    SetSkinPos();
}

// Clears the slot only while it still names this object, so a level that has published itself
// since is left in place.
void GameData::OnDestroy() {
    if (instance == this) instance.Reset();
}

void GameData::GetCheckpoints() {
    eng::Transform* parent = checkPointParent.Get();
    if (parent == nullptr) {
        eng::Log::Error("GameData '{}': no checkPointParent, the level has no checkpoints", Name());
        return;
    }
    for (const auto& child : parent->GetSceneObject()->Children()) {
        if (!NameContainsIgnoreCase(child->Name(), "Checkpoint")) continue;
        eng::SceneObject* platform = DirectChild(*child, "PlatformStart");
        // A skipped checkpoint leaves no gap: those after it move down one number, which also
        // shifts what a saved progress points to.
        if (platform == nullptr) {
            eng::Log::Error("GameData: checkpoint '{}' has no child 'PlatformStart', skipped", child->Path());
            continue;
        }
        platformStartObjs.push_back(GetCheckpoint(platform->GetTransform()));
    }
}

void GameData::SetSkinPos() {
    const int n = static_cast<int>(platformStartObjs.size());
    const int k = static_cast<int>(skinsAd.size());
    if (k == 0) return;
    // Integer division: 10 checkpoints and 3 stands give a step of 3 and the places 3, 6 and 9.
    // Counting from i + 1 keeps the first stand off checkpoint 0 as long as the step is at least
    // 1.
    const int step = n / k;
    // Results are kept by asset name for this call, so a template used by several stands is loaded
    // once. Failures are kept too, and are logged again for each stand that needs them.
    std::map<std::string, eng::Result<eng::Template>> loaded;
    for (int i = 0; i < k; ++i) {
        const int index = (i + 1) * step;
        if (index >= n || !platformStartObjs[index]) {
            eng::Log::Error(
                "GameData: skin stand {} ('{}') would stand at checkpoint {}, past the last of {} checkpoints, skipped",
                i, skinsAd[i], index, n);
            continue;
        }
        eng::SceneObject* anchor = StandAnchor(*platformStartObjs[index]->GetSceneObject());
        if (anchor == nullptr) {
            eng::Log::Error("GameData: checkpoint {} has no anchor for skin stand '{}', skipped", index, skinsAd[i]);
            continue;
        }
        auto cached = loaded.find(skinsAd[i]);
        if (cached == loaded.end()) {
            eng::Result<std::filesystem::path> file = eng::ResolveAssetPath(skinsAd[i]);
            // A path that does not resolve is stored as a failed template, so the one test below
            // covers both kinds of failure.
            cached = loaded
                         .emplace(skinsAd[i], file ? eng::LoadTemplateFile(file.Value())
                                                   : eng::Result<eng::Template>::Fail(file.Error()))
                         .first;
        }
        if (!cached->second) {
            eng::Log::Error("GameData: skin stand '{}' did not load: {}", skinsAd[i], cached->second.Error());
            continue;
        }
        std::string error;
        if (eng::Instantiate(cached->second.Value(), anchor, &error) == nullptr) {
            eng::Log::Error("GameData: skin stand '{}' did not instantiate: {}", skinsAd[i], error);
        }
    }
}

int GameData::SavedCheckpoint() const {
    const int map = GameMgr::level;
    // The map number is checked before it indexes the save; a map outside the save counts as
    // progress 0.
    const int progress = map >= 0 && map < SaveData::kMapCount ? SaveData::Instance().levelProgress[map] : 0;
    // With an empty list even 0 fails this test and is still returned, so a caller must make sure
    // the list has entries before using the result as an index.
    if (progress < 0 || progress >= static_cast<int>(platformStartObjs.size())) {
        eng::Log::Warn("GameData: saved progress {} of map {} names none of the {} checkpoints, starting at 0",
                       progress, map, platformStartObjs.size());
        return 0;
    }
    return progress;
}

void GameData::InitScene() {
    const int n = static_cast<int>(platformStartObjs.size());
    const int progress = SavedCheckpoint();
    for (int i = 0; i < n; ++i) {
        if (!platformStartObjs[i]) continue;
        eng::SceneObject* coin = DirectChild(*platformStartObjs[i]->GetSceneObject(), "Coin");
        if (coin == nullptr) continue;
        // With 5 checkpoints and progress 1, numbers 1 to 3 qualify and the coins at 2 and 3 are
        // shown; those at 0, 1, and 4 are hidden.
        const bool between = i >= 1 && i <= n - 2;
        coin->SetActive(between && i > progress);
    }
}

void GameData::SetSkinState() {
    const SaveData& save = SaveData::Instance();
    for (const auto& platform : platformStartObjs) {
        if (!platform) continue;
        UnLockSkin* pickup = platform->GetSceneObject()->GetComponentInChildren<UnLockSkin>(true);
        if (pickup == nullptr) continue;
        eng::SceneObject* parent = pickup->GetSceneObject()->Parent();
        eng::SceneObject* stand = parent ? parent->Parent() : nullptr;
        if (stand == nullptr) {
            eng::Log::Error("GameData: skin pickup '{}' has no object two levels above it",
                            pickup->GetSceneObject()->Path());
            continue;
        }
        // The range test comes first, so skinUnlock is not read out of bounds; a skin number
        // outside the range counts as not owned and its stand stays visible.
        const bool owned =
            pickup->skinNum >= 0 && pickup->skinNum < SaveData::kSkinCount && save.skinUnlock[pickup->skinNum];
        stand->SetActive(!owned);
    }
}

// Coins, stands and the current checkpoint are set before the player is launched, so a launch
// finds the scene and this object's state ready. The check for an empty list is what makes the
// index from SavedCheckpoint valid here.
void GameData::GameLuanch() {
    if (platformStartObjs.empty()) {
        eng::Log::Error("GameData '{}': the level has no checkpoints, no run starts", Name());
        return;
    }
    InitScene();
    SetSkinState();
    curPlatformStartIndex = SavedCheckpoint();
    eng::Transform* platform = platformStartObjs[curPlatformStartIndex].Get();
    curPlatformStartObj = platform ? platform->GetSceneObject() : nullptr;
    if (Player* runner = player.Get()) {
        runner->GameLaunch();
    } else {
        eng::Log::Error("GameData '{}': no player to start", Name());
    }
    if (RobotManager* robots = RobotManager::instance.Get()) robots->Init();
}

// Goes through the published Player::instance, not the scene's player field, and clears that slot
// only after the runner is recycled.
void GameData::GameStop() {
    if (RobotManager* robots = RobotManager::instance.Get()) robots->Recycle();
    if (Player* runner = Player::instance.Get()) runner->Recycle();
    Player::instance.Reset();
}
