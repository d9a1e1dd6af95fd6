/*
 * Turns the user's input and the runner's contacts into movement, progress and rewards. Start runs
 * OnInit, which places the runner on the current checkpoint before enabling the components beside
 * it. Move, Jump, Fall and Ladder drive the body, while ColliderHit and TriggerHit sort contacts
 * by object name. A new checkpoint goes to ReachCheckpoint, which updates the HUD, GameData and
 * the save. The relay's platformStartObj marks the checkpoint already held, and the death count in
 * GameData is raised by PlatformStartLeaveCallback and cleared by the next checkpoint.
 */
#include "gameplay/player.h"

#include "engine/anim/animator.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character_collider.h"
#include "gameplay/character_platform_move.h"
#include "gameplay/game_data.h"
#include "gameplay/game_hud.h"
#include "gameplay/mobile_vibration.h"
#include "gameplay/name_test.h"
#include "gameplay/platform_fade.h"
#include "gameplay/platform_glass.h"
#include "gameplay/player_input.h"
#include "gameplay/player_view.h"
#include "gameplay/robot_manager.h"
#include "gameplay/unlock_skin.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_utils.h"
#include "shell/game_entry.h"
#include "shell/game_mgr.h"
#include "shell/save_data.h"
#include "shell/sfx_extend.h"
#include "shell/ui_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kJumpSound = 102;
constexpr int kCheckpointSound = 103;
constexpr int kCoinSound = 104;
constexpr long kCheckpointVibration = 100;   // ms; the device's default is used
constexpr float kTurnRate = 10;              // share of the turn toward the walk per second
constexpr float kTopUpForwardSpeed = 2;      // units/s along the skin's forward once the top-up nearly ends
constexpr float kTopUpEndTime = 0.9f;        // normalised time of "Ladder TopUp" from which the body steps off
constexpr float kLadderStepOffDelay = 0.3f;  // s

// Guards the index into the save's per-map progress; levels count from 0.
bool ValidMap(int level) {
    return level >= 0 && level < SaveData::kMapCount;
}

void PlaySfx(int soundId) {
    SfxExtend::NewPlaySound(Vostrel::GameEntry::Sound(), soundId, "Sfx");
}

void Play(const eng::Ref<eng::ParticleSystem>& effect) {
    if (eng::ParticleSystem* particles = effect.Get()) particles->Play();
}

// The HUD gives way to the level-complete form.
void OpenLevelComplete() {
    fw::UIComponent* ui = Vostrel::GameEntry::UI();
    Vostrel::UIExtension::CloseUIForm(ui, Vostrel::UIFormId::GameForm);
    Vostrel::UIExtension::OpenUIForm(ui, Vostrel::UIFormId::GameWinForm);
}

template <class T>
void EnableOn(const eng::Component& self) {
    if (T* component = self.GetComponent<T>()) component->SetEnabled(true);
}

}  // namespace

void Player::Awake() {
    instance = this;
}

void Player::Start() {
    OnInit(fw::UserData(static_cast<Player*>(this)));
}

void Player::OnInit(const fw::UserData& userData) {
    _platformStartLeaveCallback = [this] { PlatformStartLeaveCallback(); };
    Character::OnInit(userData);
    instance = this;
    playerView = GetComponent<PlayerView>();

    GameData* level = GameData::instance.Get();
    eng::SceneObject* platform = level ? level->curPlatformStartObj.Get() : nullptr;
    // Telling the relay which platform the runner starts on keeps ColliderHit from treating the
    // first contact with it as a newly reached checkpoint. Without a current platform the relay's
    // entry is cleared.
    if (CharacterCollider* relay = characterCollider.Get()) relay->platformStartObj = platform;
    if (platform != nullptr) {
        StandOn(*platform);
    } else {
        eng::Log::Error("Player '{}': no current checkpoint to start on", GetSceneObject()->Name());
    }
    EnableOn<CharacterCollider>(*this);
    EnableOn<PlayerView>(*this);
    EnableOn<PlayerInput>(*this);
    EnableOn<CharacterPlatformMove>(*this);
    SetSkin(SaveData::Instance().curSkin);
}

void Player::OnShow(const fw::UserData& userData) {
    Character::OnShow(userData);
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Character::OnUpdate(elapseSeconds, realElapseSeconds);
}

void Player::Update() {
    // The elapsed times passed on are zero; Move and Ladder read the frame time from eng::Time
    // themselves.
    OnUpdate(0, 0);
    if (eng::Input::GetKeyDown(eng::KeyCode::K)) OpenLevelComplete();
}

void Player::GameLaunch() {
    SetEnabled(true);
}

void Player::Recycle() {
    Character::Recycle();
    if (PlayerInput* input = GetComponent<PlayerInput>()) input->Disable();
}

void Player::PlayRunEff() {
    eng::ParticleSystem* particles = runEff.Get();
    if (particles != nullptr && (!particles->IsPlaying() || isGround)) particles->Play();
}

void Player::StopRunEff() {
    eng::ParticleSystem* particles = runEff.Get();
    if (particles != nullptr && particles->IsPlaying()) particles->Stop();
}

// Turns the input by the camera's yaw alone, so looking up or down does not tilt the walk. The
// input is normalised, so a half-pushed stick walks at full moveSpeed. At a yaw of 90, an input of
// (0, 0, 1) becomes a velocity along +x.
void Player::Move(eng::Vector3 dir) {
    const float dt = eng::Time::DeltaTime();
    // The threshold keeps a zero vector out of normalize, which would divide by its length.
    const eng::Vector3 wish = glm::length(dir) <= 0.00001f ? eng::Vector3{0, 0, 0} : glm::normalize(dir);
    const float yaw = playerCamera ? eng::Repeat(playerCamera->EulerAngles().y, 360) : 0;
    const eng::Vector3 velocity = eng::Rotate(eng::EulerToQuaternion({0, yaw, 0}), wish) * moveSpeed;
    const bool hasWish = dir.x != 0 || dir.z != 0;
    if (hasWish) {
        eng::Transform* model = character.Get();
        // An input that is not zero but is under the threshold above sets hasWish and still gives
        // a zero velocity, which has no direction for LookRotation to face.
        if (model != nullptr && glm::length(velocity) > 0) {
            // A turn toward the walk never goes past it, however long the frame.
            const float share = std::min(dt * kTurnRate, 1.0f);
            // At 60 frames per second the share is about 0.17, so each frame closes a sixth of the
            // angle that is left and the turn slows as it nears the walk's direction.
            model->SetRotation(glm::slerp(model->Rotation(), eng::LookRotation(velocity), share));
        }
        PlayRunEff();
    } else {
        StopRunEff();
    }
    StepMoveTime(hasWish);
    MoveVertical(velocity);
}

void Player::Jump() {
    // Refused in the air, on a ladder and while isPlatformStart is set; the effect and the sound
    // come after this test, so a refused jump is silent.
    if (!isGround || isLadder || isPlatformStart) return;
    Character::Jump();
    Play(jumpEff);
    PlaySfx(kJumpSound);
}

void Player::Fall() {
    if (!isLadder && _fallCurTime >= _fallMaxTime) PlayRunEff();
    Character::Fall();
}

// Works in two phases. Until ladderEnd1 is set, the input only picks a blend target of 0 or 1 and
// the animation carries the body. After that the blend is left alone, and once "Ladder TopUp" is
// 90% played the body is pushed forward and the step off the ladder is scheduled.
void Player::Ladder(eng::Vector3 dir) {
    StopRunEff();
    eng::Animator* anim = animator.Get();
    eng::Transform* skin = anim ? anim->GetTransform() : nullptr;
    if (!ladderEnd1) blendTarget = dir.x == 0 && dir.z == 0 ? 0 : 1;
    // The climb is the animation's root motion: the skin model's offset goes to the body every frame.
    if (skin != nullptr) {
        eng::Transform* body = GetTransform();
        body->SetPosition(body->Position() + skin->LocalPosition());
        // The offset has just been given to the body; left on the skin, it would be added again on
        // the next frame.
        skin->SetLocalPosition(eng::Vector3{0, 0, 0});
    }
    if (!ladderEnd1 || anim == nullptr) return;
    const eng::AnimatorStateInfo state = anim->GetCurrentStateInfo(0);
    if (!state.IsName("Ladder TopUp") || state.normalizedTime < kTopUpEndTime) return;
    if (eng::CharacterController* controller = characterController.Get()) {
        controller->Move(skin->Forward() * eng::Time::DeltaTime() * kTopUpForwardSpeed);
    }
    // Tested after the push, so the body keeps moving forward on later frames of the top-up while
    // the lines below run once. Without the flag, every such frame would start another delayed
    // step-off.
    if (ladderEnd2) return;
    ladderEnd2 = true;
    _gravityDir = eng::Vector3{0, 0, 0};
    SetAnimBool("Ladder", false);
    // Only the climb steps off: a runner that died meanwhile keeps its respawn wait.
    StartRoutine(DelayCallback(
        [this] {
            if (IsInState<LadderState>()) ChangeState<DefState>();
        },
        kLadderStepOffDelay));
}

void Player::SetRota(eng::Vector3 rota) {
    if (PlayerView* view = playerView.Get()) view->rota = rota;
}

// The tests run in order and the first matching name decides: an object named with both "Ladder"
// and "Kill" is handled as a ladder. Only "PlatformStart" must match in full; the others match as
// part of the name, so renaming scene objects changes what they do.
void Player::ColliderHit(const eng::ControllerColliderHit& hit) {
    if (hit.collider == nullptr) return;
    eng::SceneObject* object = hit.collider->GetSceneObject();
    const std::string& name = object->Name();
    CharacterCollider* relay = characterCollider.Get();

    // The platform already held is left out, so that standing on it does not repeat the
    // checkpoint's effects, sound and saving.
    if (name == "PlatformStart" && !(relay && relay->platformStartObj == object)) {
        GameData* level = GameData::instance.Get();
        if (level == nullptr) return;
        const auto& platforms = level->platformStartObjs;
        const auto found = std::find_if(platforms.begin(), platforms.end(),
                                        [object](const auto& p) { return p && p->GetSceneObject() == object; });
        if (found == platforms.end()) return;
        const int index = static_cast<int>(found - platforms.begin());
        // Progress never goes back, but it may skip: with checkpoint 4 current, touching 3 does
        // nothing and touching 6 makes 6 current.
        if (index >= level->curPlatformStartIndex) ReachCheckpoint(*object, index);
        return;
    }
    if (NameContains(name, "Ladder") || NameContains(name, "ModelRoot")) {
        eng::RaycastHit head{};
        const bool headOnLadder = relay && relay->HeadHit(&head) && head.collider != nullptr &&
                                  (NameContains(head.collider->GetSceneObject()->Name(), "Ladder") ||
                                   NameContains(head.collider->GetSceneObject()->Name(), "ModelRoot"));
        const int flags = characterController ? static_cast<int>(characterController->GetCollisionFlags()) : 0;
        // The sides must be touched, alone or together with the ground. Standing on top of a
        // ladder reports only the ground, and a contact that includes the head from above is
        // refused as well. The head ray must also meet a ladder part, so brushing a piece below
        // head height starts no climb.
        const bool againstSide =
            flags == eng::kCollisionSides || flags == (eng::kCollisionSides | eng::kCollisionBelow);
        if (againstSide && headOnLadder) {
            // Set before the state change, so that the ladder is already known when LadderState is
            // entered.
            ladderHitObj = object->GetTransform();
            ChangeState<LadderState>();
        }
        return;
    }
    if (NameContains(name, "Kill")) {
        PlatformStart(true);
        return;
    }
    if (NameContains(name, "PlatformGlassChild")) {
        eng::SceneObject* parent = object->Parent();
        // A glass that can break has at least two children, the pane and its effect.
        if (parent != nullptr && parent->ChildCount() >= 2) {
            if (PlatformGlass* glass = parent->GetComponent<PlatformGlass>()) glass->Glass();
        }
        return;
    }
    if (NameContains(name, "Platform_Fade") ||
        (object->Parent() && NameContains(object->Parent()->Name(), "Platform_Fade"))) {
        // The contact may be with the root or with a child of it, so the component is searched for
        // upwards from the object touched.
        if (PlatformFade* fade = object->GetComponentInParent<PlatformFade>()) fade->FadeStart(true);
        return;
    }
    if (NameContains(name, "SkinAd")) {
        const eng::Collider* previous = relay ? relay->colliderInfo.Get() : nullptr;
        // Keeps a lasting contact with one stand from calling Show again. It relies on
        // colliderInfo still holding the previous contact at this point; if it were updated before
        // this call, the stand would never open.
        if (previous != nullptr && previous->GetSceneObject() == object) return;
        if (UnLockSkin* pickup = object->GetComponentInParent<UnLockSkin>()) pickup->Show();
    }
}

// Expects GameData::instance to be set and index to be a place in its platform list; ColliderHit
// checks both before calling.
void Player::ReachCheckpoint(eng::SceneObject& platform, int index) {
    Play(checkpointEff);
    if (CharacterCollider* relay = characterCollider.Get()) relay->platformStartObj = &platform;
    if (GameHud* hud = GameHud::Instance()) {
        hud->SetProgress(index);
        hud->ShowHint("CHECK POINT");
    }
    PlaySfx(kCheckpointSound);

    GameData* level = GameData::instance.Get();
    level->curPlatformStartIndex = index;
    level->curPlatformStartObj = &platform;
    // Deaths are counted per checkpoint, so the skip offer has to be earned afresh at each one.
    level->curDieNum = 0;

    SaveData& save = SaveData::Instance();
    const int map = GameMgr::level;
    if (ValidMap(map)) {
        save.levelProgress[map] = index;
        // The save keys count maps from 1 while the array counts from 0: map 0 is written to
        // levelProgress[0] and to the key "levelProgress1".
        save.Set<int>(fmt::format("levelProgress{0}", map + 1), index);
    } else {
        eng::Log::Error("Player: map {} is not a map of the save, its progress is not saved", map);
    }
    eng::Trace::Write("checkpoint", {{"runner", GetSceneObject()->Name()}, {"index", index}});
    MobileVibration::Vibrate(kCheckpointVibration);

    // With 16 platforms in the list, index 15 is the last and finishes the level.
    if (index == static_cast<int>(level->platformStartObjs.size()) - 1) {
        if (GameHud* hud = GameHud::Instance()) hud->SetCoin(kCoinValue);
        eng::Trace::Write("coin", {{"total", save.coin}});
        OpenLevelComplete();
        if (RobotManager* robots = RobotManager::instance.Get()) robots->Stop();
    }

    // One checkpoint unlocks at most one map: map 2 (entry 1) comes first, and map 3 (entry 2) is
    // considered only once map 2 is open. The index alone counts, whichever map is being played.
    if (!save.levelUnlock[1] && index >= kUnlockMap2Index) {
        save.levelUnlock[1] = true;
        save.Set<bool>(fmt::format("levelUnlock{0}", 2), true);
    } else if (index >= kUnlockMap3Index && !save.levelUnlock[2]) {
        save.levelUnlock[2] = true;
        save.Set<bool>(fmt::format("levelUnlock{0}", 3), true);
    }
}

// Unlike in ColliderHit, upper and lower case do not matter here, and a name holding both words
// counts as a coin.
void Player::TriggerHit(eng::Collider& collider) {
    eng::SceneObject* object = collider.GetSceneObject();
    const std::string& name = object->Name();
    if (NameContainsIgnoreCase(name, "Coin")) {
        Play(coinEff);
        // Switched off at once, so that the same coin cannot be collected twice.
        object->SetActive(false);
        if (GameHud* hud = GameHud::Instance()) hud->SetCoin(kCoinValue);
        eng::Trace::Write("coin", {{"total", SaveData::Instance().coin}});
        PlaySfx(kCoinSound);
    } else if (NameContainsIgnoreCase(name, "Kill")) {
        PlatformStart(true);
    }
}

void Player::PlatformStartLeaveCallback() {
    GameData* level = GameData::instance.Get();
    if (level != nullptr) {
        level->curDieNum += 1;
        if (level->curDieNum > kSkipOfferDeaths) {
            QoGameAnalytics::EventWithName("ruvk_提示跳过复活点弹窗");
            if (GameHud* hud = GameHud::Instance()) hud->OpenSkipAd();
        }
    }
    GameHud* hud = GameHud::Instance();
    // The level is reported counting from 1, so level 0 appears as 1; without a HUD the progress
    // part is empty.
    QoGameAnalytics::EventWithName(
        fmt::format("ruvk_关卡{0}-死亡进度{1}", GameMgr::level + 1, hud ? hud->GetProgress() : std::string()));
    // Starts as false so that a config read that fails inside the guarded call leaves the ad off
    // and the respawn goes on.
    bool showAd = false;
    eng::GuardedCall("Reading the config value relive_point_cp",
                     [&] { showAd = QoUtils::getConfigBooleanValue("relive_point_cp", false); });
    if (showAd) GameMgr::qorinAdMgr().ShowIntersititial(0);
}
