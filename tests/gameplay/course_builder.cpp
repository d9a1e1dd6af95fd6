/*
 * Builds a small test level out of scene objects: solid pieces, coins, checkpoints, a skin stand,
 * a player rig and the level controller. The boxy pieces go through one helper that gives a box
 * its pose, size, collider and look, so the functions above it mainly turn a convenient reference
 * point, such as the top or the foot, into a box centre. Checkpoints and the level controller meet
 * at a common parent object, made on first use. The level controller takes the player as an
 * argument, so the player is added first. Materials are shared by every builder in the process.
 */
#include "tests/gameplay/course_builder.h"

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "gameplay/character_collider.h"
#include "gameplay/character_platform_move.h"
#include "gameplay/game_data.h"
#include "gameplay/platform_move.h"
#include "gameplay/player.h"
#include "gameplay/player_input.h"
#include "gameplay/player_view.h"
#include "gameplay/unlock_skin.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace course {
namespace {

eng::Quaternion Yaw(float yaw) {
    return eng::AngleAxis(yaw, {0, 1, 0});
}

// One shared material per surface, as a level's material assets would be.
enum class Surface { Ground, Checkpoint, Hazard, Ladder, Coin };

// Makes a surface's material on first request and hands out the same one afterwards. The cache is
// static, so a change made to a material through one object shows on every object of that surface,
// in later tests too.
const std::shared_ptr<eng::Material>& SharedMaterial(Surface surface) {
    struct Kind {
        const char* name;
        eng::Color color;
    };
    // The enum value is the row index, so the rows must keep the order of Surface: Coin is 4 and
    // reads the fifth row. A new surface needs its row at the same place.
    static constexpr Kind kKinds[] = {{"Ground", {0.55f, 0.6f, 0.65f, 1}},
                                      {"Checkpoint", {0.3f, 0.75f, 0.35f, 1}},
                                      {"Hazard", {0.9f, 0.25f, 0.1f, 1}},
                                      {"Ladder", {0.6f, 0.4f, 0.2f, 1}},
                                      {"Coin", {1.0f, 0.8f, 0.1f, 1}}};
    static std::shared_ptr<eng::Material> made[std::size(kKinds)];
    const auto index = static_cast<std::size_t>(surface);
    if (!made[index]) {
        made[index] = std::make_shared<eng::Material>("Standard");
        made[index]->SetName(kKinds[index].name);
        made[index]->SetColor("_Color", kKinds[index].color);
    }
    return made[index];
}

void AddLook(eng::SceneObject* object, eng::PrimitiveMesh mesh, Surface surface) {
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetSharedMaterial(SharedMaterial(surface));
}

// A unit box collider and a box renderer, sized by the object's scale.
eng::SceneObject* Solid(eng::SceneObject* object, eng::Vector3 center, eng::Vector3 size, eng::Quaternion rotation,
                        Surface surface) {
    // The position is set in world space but the size as local scale, so under a parent scaled by
    // 2 a size of 6 would come out as 12. Children of the object inherit this scale as well.
    eng::Transform* t = object->GetTransform();
    t->SetPosition(center);
    t->SetRotation(rotation);
    t->SetLocalScale(size);
    object->AddComponent<eng::BoxCollider>();
    AddLook(object, eng::PrimitiveMesh::Box, surface);
    return object;
}

// The look of a coin: a small sphere under the trigger, so hiding the coin hides it.
void AddCoinModel(eng::SceneObject* coin, float radius) {
    eng::SceneObject* model = eng::SceneObject::Create("Model", coin);
    // The scale is a diameter: a radius of 0.5 gives a scale of 1.
    model->GetTransform()->SetLocalScale(eng::Vector3{radius * 2});
    AddLook(model, eng::PrimitiveMesh::Sphere, Surface::Coin);
}

eng::ParticleSystem* AddEffect(eng::SceneObject* runner, const std::string& name) {
    auto* effect = eng::SceneObject::Create(name, runner)->AddComponent<eng::ParticleSystem>();
    // The effect stays still when the rig is activated and plays only once something starts it.
    effect->SetPlayOnAwake(false);
    return effect;
}

// Box -> holder -> pickup -> "SkinAd": the box is what the controller hides, the "SkinAd" solid is what the
// player runs into; both materials of the box carry the outline colour the stand cycles.
std::string SkinStandJson(int skinNum, const std::string& name) {
    const nlohmann::json outline = {{"name", "3DColorOutline"}, {"colors", {{"_OutlineColor", {1, 1, 1, 1}}}}};
    const nlohmann::json body = {{"name", "Stand"},
                                 {"colors", {{"_Color", {0.8, 0.8, 0.85, 1}}, {"_OutlineColor", {1, 1, 1, 1}}}}};
    // The inner braces make one object from a key and value pair, and the pair around them makes
    // the array holding it. With one pair fewer, "components" would become an object instead of a
    // list.
    const nlohmann::json skinAd = {{"name", "SkinAd"}, {"components", {{{"type", "BoxCollider"}}}}};
    const nlohmann::json pickup = {
        {"name", "Pickup"}, {"components", {{{"type", "UnLockSkin"}, {"skinNum", skinNum}}}}, {"children", {skinAd}}};
    const nlohmann::json holder = {{"name", "Holder"}, {"children", {pickup}}};
    // The box has a renderer but no collider; the stand's one collider is on "SkinAd", three
    // levels down. No node sets a scale.
    const nlohmann::json stand = {
        {"name", name},
        {"pos", {0, 0.5, 0}},
        {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"materials", {body, outline}}}}},
        {"children", {holder}}};
    return stand.dump(2);
}

}  // namespace

CourseBuilder::CourseBuilder(eng::Scene* scene) : m_scene(scene) {}

eng::SceneObject* CourseBuilder::MakeRoot(const std::string& name) {
    // With no scene given, the object goes wherever SceneObject::Create puts it, so a builder can
    // be made with a null scene.
    return m_scene ? eng::SceneObject::CreateIn(*m_scene, name) : eng::SceneObject::Create(name);
}

eng::SceneObject* CourseBuilder::Box(const std::string& name, eng::Vector3 center, eng::Vector3 size,
                                     eng::Vector3 euler) {
    return Solid(MakeRoot(name), center, size, eng::EulerToQuaternion(euler), Surface::Ground);
}

eng::SceneObject* CourseBuilder::Platform(const std::string& name, eng::Vector3 top, eng::Vector3 size, float yaw) {
    // The caller gives the middle of the top face, and the centre lies half the height below: a
    // top at y 20 with height 1 puts the centre at 19.5.
    return Solid(MakeRoot(name), top - eng::Vector3{0, size.y / 2, 0}, size, Yaw(yaw), Surface::Ground);
}

PlatformMove* CourseBuilder::MovingPlatform(const std::string& name, eng::Vector3 top, eng::Vector3 size,
                                           eng::SceneObject* parent) {
    // The top is a world position even when there is a parent. The mover is returned with its
    // route and turning untouched, for the caller to fill in.
    eng::SceneObject* object = parent ? eng::SceneObject::Create(name, parent) : MakeRoot(name);
    Solid(object, top - eng::Vector3{0, size.y / 2, 0}, size, eng::kIdentityRotation, Surface::Ground);
    return object->AddComponent<PlatformMove>();
}

eng::SceneObject* CourseBuilder::Slope(const std::string& name, eng::Vector3 foot, float length, float width,
                                       float angle, float yaw, float thickness) {
    // Pitched up about its own x, then turned to the yaw: forward rises by `angle`.
    const eng::Quaternion rotation = Yaw(yaw) * eng::AngleAxis(-angle, {1, 0, 0});
    // The foot is the middle of the lower edge of the top face, so the centre is found by going
    // half the length up the slope, then half the thickness down along the slope's own normal.
    // With foot at the origin, length 10, angle 30, yaw 0 and thickness 1, the top's middle is (0,
    // 2.5, 4.33) and the box centre about (0, 2.07, 4.58). Going straight down instead would leave
    // the top face off the foot.
    const eng::Vector3 topCenter = foot + eng::Forward(rotation) * (length / 2);
    const eng::Vector3 center = topCenter - eng::Up(rotation) * (thickness / 2);
    return Solid(MakeRoot(name), center, {width, thickness, length}, rotation, Surface::Ground);
}

std::vector<eng::SceneObject*> CourseBuilder::Steps(const std::string& name, eng::Vector3 foot, int count, float rise,
                                                    float run, float width, float yaw) {
    std::vector<eng::SceneObject*> steps;
    const eng::Quaternion rotation = Yaw(yaw);
    const eng::Vector3 forward = eng::Forward(rotation);
    for (int i = 0; i < count; ++i) {
        // Each step a block from the ground up to its own tread, so no gap opens under the treads.
        const float height = rise * static_cast<float>(i + 1);
        // Three steps of rise 0.5 and run 1 get heights 0.5, 1 and 1.5, with centres 0.5, 1.5 and
        // 2.5 ahead of the foot. Each block starts where the one before it ends. A count of zero
        // gives an empty list.
        const eng::Vector3 center =
            foot + forward * (run * (static_cast<float>(i) + 0.5f)) + eng::Vector3{0, height / 2, 0};
        steps.push_back(
            Solid(MakeRoot(fmt::format("{}{}", name, i)), center, {width, height, run}, rotation, Surface::Ground));
    }
    return steps;
}

eng::SceneObject* CourseBuilder::Ladder(eng::Vector3 foot, float height, float yaw, float width,
                                        const std::string& name) {
    constexpr float kDepth = 0.2f;
    // The foot is the middle of the base, so the slab reaches 0.1 in front of it and 0.1 behind.
    // Its collider is left as an ordinary solid one, not a trigger.
    return Solid(MakeRoot(name), foot + eng::Vector3{0, height / 2, 0}, {width, height, kDepth}, Yaw(yaw),
                 Surface::Ladder);
}

eng::SceneObject* CourseBuilder::KillZone(eng::Vector3 center, eng::Vector3 size, bool solid, const std::string& name) {
    eng::SceneObject* zone = Solid(MakeRoot(name), center, size, eng::kIdentityRotation, Surface::Hazard);
    // A solid zone blocks what runs into it; otherwise the box is a trigger that bodies pass
    // through.
    zone->GetComponent<eng::BoxCollider>()->SetIsTrigger(!solid);
    return zone;
}

eng::SceneObject* CourseBuilder::Coin(eng::Vector3 center, float radius, const std::string& name) {
    eng::SceneObject* coin = MakeRoot(name);
    coin->GetTransform()->SetPosition(center);
    auto* trigger = coin->AddComponent<eng::SphereCollider>();
    // The radius goes to the collider and the model separately and the coin itself stays unscaled;
    // scaling the coin too would apply the size twice.
    trigger->SetRadius(radius);
    trigger->SetIsTrigger(true);
    AddCoinModel(coin, radius);
    return coin;
}

eng::SceneObject* CourseBuilder::CheckpointParent() {
    // Checkpoints and the level controller both come through here, so whichever is added first
    // makes the parent and the other finds the same one.
    if (!m_checkpointParent) m_checkpointParent = MakeRoot("Checkpoints");
    return m_checkpointParent;
}

eng::SceneObject* CourseBuilder::AddCheckpointParentChild(const std::string& name) {
    return eng::SceneObject::Create(name, CheckpointParent());
}

Checkpoint CourseBuilder::AddCheckpoint(eng::Vector3 top, float yaw) {
    return AddCheckpoint(CheckpointDesc{.top = top, .yaw = yaw});
}

Checkpoint CourseBuilder::AddCheckpoint(const CheckpointDesc& desc) {
    Checkpoint made;
    // The index counts the checkpoints made so far, from 0. It matches the child order under the
    // parent only while no child is added directly through AddCheckpointParentChild, which takes
    // no index.
    made.index = static_cast<int>(m_checkpoints.size());
    // The section is not moved; the position and yaw go on the platform below it. Without a
    // platform the section is left bare, and no anchor or coin is made.
    made.section = AddCheckpointParentChild(desc.name.empty() ? fmt::format("Checkpoint{}", made.index) : desc.name);
    if (desc.withPlatform) {
        // Not scaled, so what hangs under it (the anchor's stand, the coin) keeps its own size; the collider and
        // the model child carry the size.
        eng::SceneObject* platform = eng::SceneObject::Create("PlatformStart", made.section);
        platform->GetTransform()->SetPosition(desc.top - eng::Vector3{0, desc.size.y / 2, 0});
        platform->GetTransform()->SetRotation(Yaw(desc.yaw));
        platform->AddComponent<eng::BoxCollider>()->SetSize(desc.size);
        eng::SceneObject* top = eng::SceneObject::Create("Top", platform);
        // Offsets here are from the platform's centre, so half the height brings this child, and
        // the anchor under it, exactly to the requested top.
        top->GetTransform()->SetLocalPosition({0, desc.size.y / 2, 0});
        made.anchor = eng::SceneObject::Create("Anchor", top);
        eng::SceneObject* model = eng::SceneObject::Create("Model", platform);
        model->GetTransform()->SetLocalScale(desc.size);
        AddLook(model, eng::PrimitiveMesh::Box, Surface::Checkpoint);
        if (desc.withCoin) {
            made.coin = eng::SceneObject::Create("Coin", platform);
            // One unit above the top surface: on a platform 1 high that is 1.5 above its centre.
            made.coin->GetTransform()->SetLocalPosition({0, desc.size.y / 2 + 1, 0});
            auto* trigger = made.coin->AddComponent<eng::SphereCollider>();
            trigger->SetIsTrigger(true);
            // The collider keeps its default radius, and reading it back keeps the visible coin
            // the same size.
            AddCoinModel(made.coin, trigger->Radius());
        }
        made.platform = platform;
    }
    m_checkpoints.push_back(made);
    return made;
}

eng::Template CourseBuilder::SkinStand(int skinNum, const std::string& name) {
    eng::Result<eng::Template> parsed = eng::ParseTemplate(SkinStandJson(skinNum, name), name + ".prefab");
    if (!parsed.Ok()) {
        // ADD_FAILURE marks the test as failed but lets it run on, which a function returning a
        // value needs, since the fatal assertions return nothing. The caller then gets an empty
        // template.
        ADD_FAILURE() << "the skin stand does not parse (are the gameplay components registered?): " << parsed.Error();
        return {};
    }
    return parsed.Value();
}

std::string CourseBuilder::WriteSkinStand(const std::string& folder, int skinNum, const std::string& name) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".prefab");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as the path is returned. An existing file of that name is replaced.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << SkinStandJson(skinNum, name);
    return file.string();
}

PlayerRig CourseBuilder::AddPlayer(const PlayerDesc& desc) {
    PlayerRig rig;
    rig.object = MakeRoot(desc.name);
    // Built inactive, so every component wakes seeing the whole object, as when a scene file comes in.
    rig.object->SetActive(false);
    rig.object->SetLayer(eng::Layers::NameToLayer("Player"));
    rig.object->GetTransform()->SetPosition(desc.position);

    rig.modelRoot = eng::SceneObject::Create("Character", rig.object);
    rig.head = eng::SceneObject::Create("Head", rig.object);
    rig.head->GetTransform()->SetLocalPosition({0, desc.height * 0.85f, 0});
    rig.look = eng::SceneObject::Create("Look", rig.object);
    rig.look->GetTransform()->SetLocalPosition({0, desc.height * 0.8f, 0});
    rig.look->AddComponent<eng::Animator>()->SetEnabled(false);
    rig.camera = eng::SceneObject::Create("Main Camera", rig.look);
    rig.camera->GetTransform()->SetLocalPosition({0, 1.5f, -6});
    rig.camera->GetTransform()->SetLocalEulerAngles({10, 0, 0});

    auto* controller = rig.object->AddComponent<eng::CharacterController>();
    controller->SetHeight(desc.height);
    controller->SetRadius(desc.radius);
    // The centre is half the height up, so the bottom of the capsule is at the object's own
    // position and desc.position means the feet.
    controller->SetCenter({0, desc.height / 2, 0});

    rig.player = rig.object->AddComponent<Player>();
    // The player starts disabled like the components below, and nothing in this builder enables
    // it; that is left to whoever starts the run.
    rig.player->SetEnabled(false);
    rig.player->moveSpeed = desc.moveSpeed;
    rig.player->character = rig.modelRoot->GetTransform();
    rig.player->playerCamera = rig.camera->GetTransform();
    rig.player->runEff = AddEffect(rig.object, "RunEff");
    rig.player->jumpEff = AddEffect(rig.object, "JumpEff");
    rig.player->coinEff = AddEffect(rig.object, "CoinEff");
    rig.player->checkpointEff = AddEffect(rig.object, "CheckpointEff");
    rig.player->dieEff = AddEffect(rig.object, "DieEff");

    // The player's start-up enables the rest of the set.
    auto* relay = rig.object->AddComponent<CharacterCollider>();
    relay->head = rig.head->GetTransform();
    relay->SetEnabled(false);
    auto* view = rig.object->AddComponent<PlayerView>();
    view->look = rig.look->GetTransform();
    view->SetEnabled(false);
    rig.object->AddComponent<PlayerInput>()->SetEnabled(false);
    rig.object->AddComponent<CharacterPlatformMove>()->SetEnabled(false);

    // Activation comes last, after every reference is set; done earlier, components would wake
    // with their head, look or effects still unset.
    rig.object->SetActive(true);
    return rig;
}

GameData* CourseBuilder::AddLevelController(Player* player, const std::vector<std::string>& skinsAd) {
    eng::SceneObject* object = MakeRoot("GameData");
    // Held inactive for the same reason as the player rig: the component must not wake before its
    // player, checkpoint parent and skin list are filled in.
    object->SetActive(false);
    auto* level = object->AddComponent<GameData>();
    level->player = player;
    // This makes the parent if there is no checkpoint yet, and checkpoints added later still land
    // under it.
    level->checkPointParent = CheckpointParent()->GetTransform();
    level->skinsAd = skinsAd;
    object->SetActive(true);
    return level;
}

}  // namespace course
