/*
 * Makes the gameplay components known to the engine's registry, so that scene files can create
 * them by name. Each entry ties a component name to its class, scene keys to the members they fill
 * and, for the hazards, a check that can refuse the scene. The bloom effect and the input
 * components are registered by their own functions, called at the end.
 */
#include "gameplay/gameplay_registration.h"

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component_fields.h"
#include "gameplay/character_collider.h"
#include "gameplay/character_platform_move.h"
#include "gameplay/custom_bloom_effect.h"
#include "gameplay/game_data.h"
#include "gameplay/input_registration.h"
#include "gameplay/magma.h"
#include "gameplay/move_hint.h"
#include "gameplay/platform_fade.h"
#include "gameplay/platform_fade_kill.h"
#include "gameplay/platform_glass.h"
#include "gameplay/platform_move.h"
#include "gameplay/player.h"
#include "gameplay/robot_manager.h"
#include "gameplay/unlock_skin.h"
#include "gameplay/view_hint.h"

// The strings are what scene files contain: changing one breaks the scenes that use it, while a
// member can be renamed by changing only its pointer here. Many of the player's fields are members
// of Character, registered under the one name "Player".
void RegisterGameplayComponents() {
    // The runner's scene values; the controller, the relay, the machine and the skin's animator are found or
    // made at start-up and have no fields.
    eng::ComponentRegistry::Register<Player>("Player")
        .Field("_blendTime", &Character::_blendTime)
        .Field("_fallMaxTime", &Character::_fallMaxTime)
        .Field("_dieDuration", &Character::_dieDuration)
        .Field("moveDir", &Character::moveDir)
        .Field("moveSpeed", &Character::moveSpeed)
        .Field("moveTime", &Character::moveTime)
        .Field("gravity", &Character::gravity)
        .Field("jumpHeight", &Character::jumpHeight)
        .Field("character", &Character::character)
        .Field("dieEff", &Character::dieEff)
        .Field("playerCamera", &Player::playerCamera)
        .Field("runEff", &Player::runEff)
        .Field("jumpEff", &Player::jumpEff)
        .Field("coinEff", &Player::coinEff)
        .Field("checkpointEff", &Player::checkpointEff);
    eng::ComponentRegistry::Register<CharacterCollider>("CharacterCollider")
        .Field("platformStartObj", &CharacterCollider::platformStartObj)
        .Field("head", &CharacterCollider::head);
    // Only what a level author sets is listed. The checkpoint list is gathered in Start and the
    // current checkpoint is set at launch, so neither belongs in a scene.
    eng::ComponentRegistry::Register<GameData>("GameData")
        .Field("player", &GameData::player)
        .Field("checkPointParent", &GameData::checkPointParent)
        .Field("skinsAd", &GameData::skinsAd);
    // The number is an index into the save's skinUnlock, which decides whether the stand is shown.
    eng::ComponentRegistry::Register<UnLockSkin>("UnLockSkin").Field("skinNum", &UnLockSkin::skinNum);
    // Has no fields: a scene can place it but sets no values on it.
    eng::ComponentRegistry::Register<RobotManager>("RobotManager");
    // The course hazards; each refuses a scene that lacks the parts it will use.
    eng::ComponentRegistry::Register<PlatformFade>("PlatformFade").Check(&PlatformFade::CheckLoad);
    eng::ComponentRegistry::Register<PlatformGlass>("PlatformGlass").Check(&PlatformGlass::CheckLoad);
    // The check demands the second material that Magma scrolls, so a scene without it fails at
    // load and not as lava that stands still.
    eng::ComponentRegistry::Register<Magma>("Magma").Check(&Magma::CheckLoad);
    eng::ComponentRegistry::Register<PlatformFadeKill>("PlatformFadeKill")
        // "type" names the component in a scene file, so the cycle's type takes another key there.
        .Field("hazardType", &PlatformFadeKill::type)
        .Check(&PlatformFadeKill::CheckLoad);
    eng::ComponentRegistry::Register<CharacterPlatformMove>("CharacterPlatformMove");
    // Has no load check, so the values reach the component as the scene gives them.
    eng::ComponentRegistry::Register<PlatformMove>("PlatformMove")
        .Field("moveType", &PlatformMove::moveType)
        .Field("moveSpeed", &PlatformMove::moveSpeed)
        .Field("stopTime", &PlatformMove::stopTime)
        .Field("targetPos", &PlatformMove::targetPos)
        .Field("rotaType", &PlatformMove::rotaType)
        .Field("rotaSpeed", &PlatformMove::rotaSpeed)
        .Field("rotaAxis", &PlatformMove::rotaAxis);
    // Each hand is its own class so that the HintHand template gives it a separate static
    // instance.
    eng::ComponentRegistry::Register<MoveHint>("MoveHint");
    eng::ComponentRegistry::Register<ViewHint>("ViewHint");
    RegisterCustomBloomEffect();
    // Adds PlayerInput and PlayerView, whose fields are listed in that function.
    RegisterInputComponents();
}
