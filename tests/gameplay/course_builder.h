#pragma once
// CourseBuilder: small level courses built in code for the gameplay tests, laid out as a level scene is:
// - solid geometry (platforms, boxes for walls and blocks, slopes, steps) on the default layer, with box
//   colliders and box mesh renderers;
// - ladders, kill zones and coins named so the player's rules find them ("Ladder", "Kill", "Coin");
// - checkpoint sections under one parent, each a "Checkpoint..." object with a direct child "PlatformStart" (the
//   checkpoint platform: a box collider whose top the runners spawn on), the platform's child 0 with its child 0
//   (the skin-stand anchor) and its child "Coin" (the coin trigger), in course order;
// - skin-stand templates (box -> holder -> pickup with the `UnLockSkin`, and its "SkinAd" collider);
// - the player object with the runner's whole component set as a level scene holds it: `Player` disabled (the
//   run start enables it), the relay, the view, the input and the rider disabled until the player's start-up
//   enables them;
// - the level controller, pointing at the player and the checkpoint parent.
//
// Everything is built into the active scene (or the scene given) as root objects, at once and active, so it
// wakes as it is made: build the player and the checkpoints before the level controller, whose start gathers the
// checkpoints, and tick the runtime afterwards. The builder owns nothing: the scene owns the objects, and the
// pointers it hands out stay valid until the objects are destroyed (tests keep them across ticks; game code
// would keep Refs). Angles are degrees; a yaw turns about +y, 0 facing +z. Sizes and positions are units.
// tests/gameplay/course_fixture.h gives the runtime, the registrations and the skins a course needs.
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
class Transform;
struct Template;
}  // namespace eng
class GameData;
class Player;
class PlatformMove;

namespace course {

// One checkpoint section as the builder made it.
struct Checkpoint {
    int index = -1;  // place among the sections made, from 0 (the controller's number while every one has a platform)
    eng::SceneObject* section = nullptr;   // the "Checkpoint..." child of the checkpoint parent
    eng::SceneObject* platform = nullptr;  // its "PlatformStart" child; null when made without one
    eng::SceneObject* anchor = nullptr;    // the platform's child 0's child 0, where a skin stand goes
    eng::SceneObject* coin = nullptr;      // the platform's "Coin" trigger; null when made without one
};

struct CheckpointDesc {
    eng::Vector3 top{0, 0, 0};   // centre of the platform's top face
    float yaw = 0;               // the platform's yaw: runners respawn facing it
    eng::Vector3 size{4, 1, 4};  // the platform's box (units)
    std::string name{};          // the section's name; empty: "Checkpoint{index}"
    bool withPlatform = true;    // false: a section without "PlatformStart", which the controller skips
    bool withCoin = true;        // false: the platform has no "Coin" child
};

// The player object and the parts of it the tests reach for.
struct PlayerRig {
    eng::SceneObject* object = nullptr;     // "Player", layer "Player", carrying every runner component
    Player* player = nullptr;               // disabled until the level controller starts a run
    eng::SceneObject* modelRoot = nullptr;  // the runner's `character`, under which the skin model goes
    eng::SceneObject* head = nullptr;       // origin of the head ray, at head height
    eng::SceneObject* look = nullptr;       // "Look": the camera pivot the view turns; its animator plays the intro
    eng::SceneObject* camera = nullptr;     // the camera under the pivot, whose yaw turns the input direction
};

struct PlayerDesc {
    eng::Vector3 position{0, 0, 0};  // where the object starts (its start-up moves it onto the checkpoint)
    std::string name = "Player";     // runner objects need names of their own
    float height = 2;                // controller height (units)
    float radius = 0.5f;             // controller radius (units)
    float moveSpeed = 5;             // units per second before the first jump
};

class CourseBuilder {
public:
    // Builds into `scene`, or into the active scene when null. The runner layers ("Player", "Robot") are the
    // shell's (Vostrel::RegisterShell names them).
    explicit CourseBuilder(eng::Scene* scene = nullptr);

    // Solid geometry on the default layer.
    // A box of `size` centred at `center`, turned by `euler`.
    eng::SceneObject* Box(const std::string& name, eng::Vector3 center, eng::Vector3 size,
                          eng::Vector3 euler = {0, 0, 0});
    // A flat platform whose top face is centred at `top`.
    eng::SceneObject* Platform(const std::string& name, eng::Vector3 top, eng::Vector3 size = {4, 1, 4}, float yaw = 0);
    // A ramp rising `angle` degrees along the yaw's forward, its low edge's top centred at `foot`.
    eng::SceneObject* Slope(const std::string& name, eng::Vector3 foot, float length, float width, float angle,
                            float yaw = 0, float thickness = 0.5f);
    // `count` steps of `rise` by `run`, climbing along the yaw's forward from the first step's front edge at
    // `foot` (ground level); returns them from the lowest.
    std::vector<eng::SceneObject*> Steps(const std::string& name, eng::Vector3 foot, int count, float rise, float run,
                                         float width, float yaw = 0);

    // A moving platform: a solid like Platform's (its position the box's centre, `top` its top face's centre)
    // carrying a PlatformMove, made under `parent` (the space of its waypoints) or as a root. Set the platform's
    // fields before the next tick, when it starts.
    PlatformMove* MovingPlatform(const std::string& name, eng::Vector3 top, eng::Vector3 size = {4, 1, 4},
                                 eng::SceneObject* parent = nullptr);

    // A ladder: a thin solid named "Ladder..." whose face looks back along -forward, its bottom centre at `foot`.
    // A runner walking along the yaw's forward meets its face. Put its top level with the ledge to step onto.
    eng::SceneObject* Ladder(eng::Vector3 foot, float height, float yaw = 0, float width = 1,
                             const std::string& name = "Ladder");
    // A kill zone: a trigger box named "Kill..." (the player's trigger rule), or with `solid` a solid one (its
    // contact rule).
    eng::SceneObject* KillZone(eng::Vector3 center, eng::Vector3 size, bool solid = false,
                               const std::string& name = "KillZone");
    // A coin: a sphere trigger named "Coin" (any letter case counts; pass "COIN" to test that).
    eng::SceneObject* Coin(eng::Vector3 center, float radius = 0.5f, const std::string& name = "Coin");

    // Checkpoints, appended to the checkpoint parent in course order.
    Checkpoint AddCheckpoint(const CheckpointDesc& desc);
    Checkpoint AddCheckpoint(eng::Vector3 top, float yaw = 0);
    // Any other child of the checkpoint parent (the controller passes over it when its name lacks "Checkpoint").
    eng::SceneObject* AddCheckpointParentChild(const std::string& name);
    // The parent of every checkpoint section, made on first use: "Checkpoints".
    eng::SceneObject* CheckpointParent();
    const std::vector<Checkpoint>& Checkpoints() const { return m_checkpoints; }

    // A skin stand for skin `skinNum` (0..13) as a template: box ("SkinStand", renderer with the outline material)
    // -> holder -> pickup (`UnLockSkin`) -> "SkinAd" collider.
    static eng::Template SkinStand(int skinNum, const std::string& name = "SkinStand");
    // The same written to `<folder>/<name>.prefab`, so a controller can name it in `skinsAd`; returns the file.
    static std::string WriteSkinStand(const std::string& folder, int skinNum, const std::string& name);

    // The player object with its whole component set (controller, `Player` disabled, `CharacterCollider`,
    // `PlayerView`, `PlayerInput`, `CharacterPlatformMove`), the model root, head, camera pivot and effects.
    PlayerRig AddPlayer(const PlayerDesc& desc = {});
    // The level controller "GameData", pointing at `player` (may be null) and the checkpoint parent; `skinsAd`
    // names stand templates.
    GameData* AddLevelController(Player* player, const std::vector<std::string>& skinsAd = {});

    eng::Scene* Scene() const { return m_scene; }

private:
    eng::SceneObject* MakeRoot(const std::string& name);

    eng::Scene* m_scene = nullptr;
    eng::SceneObject* m_checkpointParent = nullptr;
    std::vector<Checkpoint> m_checkpoints;
};

}  // namespace course
