/*
 * Turns keyboard, mouse and touch input into a wish direction and jumps for Player, rotation for
 * PlayerView and joystick moves for GameHud. Awake fixes the scheme, Start wires the keyboard
 * scheme's actions, and Update then runs either KeyboardStep or TouchStep. In the keyboard scheme
 * movement is polled, while jumping and looking arrive through action handlers. In the touch
 * scheme a finger is given to the joystick or the camera when it lands, and later frames recognise
 * it by its finger id. Player, view and HUD are checked for null at each use, so a missing one
 * only drops its own part.
 */
#include "gameplay/player_input.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/input/keyboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "gameplay/def_controls.h"
#include "gameplay/game_hud.h"
#include "gameplay/move_hint.h"
#include "gameplay/player.h"
#include "gameplay/player_view.h"
#include "gameplay/touch_controls.h"
#include "gameplay/view_hint.h"

#include <string>

namespace {

constexpr int kLeftButton = 0;

std::string VectorText(eng::Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

// There is no default label, so a compiler can warn when an enumerator is added without a text.
// The return after the switch covers a value outside the enumeration.
std::string_view PhaseText(eng::TouchPhase phase) {
    switch (phase) {
        case eng::TouchPhase::Began:
            return "Began";
        case eng::TouchPhase::Moved:
            return "Moved";
        case eng::TouchPhase::Stationary:
            return "Stationary";
        case eng::TouchPhase::Ended:
            return "Ended";
        case eng::TouchPhase::Canceled:
            return "Canceled";
    }
    return "";
}

// Works for a hint type whose static `instance` reference offers Get() and whose object offers
// Restart(); without a live hint it does nothing.
template <class Hint>
void RestartHint() {
    if (Hint* hint = Hint::instance.Get()) hint->Restart();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares DefControls
// and TouchControls, and unique_ptr needs the complete types to delete them.
PlayerInput::PlayerInput() = default;
PlayerInput::~PlayerInput() = default;

void PlayerInput::Awake() {
    // Our desktop build stands for the desktop player; every other platform steers by touch.
    const eng::Platform platform = eng::Application::RunningPlatform();
    if (platform == eng::Platform::Desktop || platform == eng::Platform::Editor) {
        _inputType = InputType::Def;
        _defInput = std::make_unique<DefControls>();
    } else {
        _inputType = InputType::Touch;
        _touchInput = std::make_unique<TouchControls>();
    }
    _player = GetComponent<Player>();
    _playerView = GetComponent<PlayerView>();
}

void PlayerInput::Start() {
    // The touch scheme needs nothing switched on: eng::Input always lists the touches.
    if (_inputType != InputType::Def || !_defInput) return;
    // Cleared first so that a repeated Start leaves one set of handlers; otherwise a single key
    // press would call Jump twice.
    _subscriptions.clear();
    _subscriptions.push_back(
        _defInput->m_Key_Move.Started().Connect(*this, [this](const auto& c) { DefInputMoveStart(c); }));
    _subscriptions.push_back(
        _defInput->m_Key_Move.Canceled().Connect(*this, [this](const auto& c) { DefInputMoveEnd(c); }));
    _subscriptions.push_back(
        _defInput->m_Key_Jump.Started().Connect(*this, [this](const auto& c) { DefInputJumpStart(c); }));
    _subscriptions.push_back(
        _defInput->m_Key_View.Performed().Connect(*this, [this](const auto& c) { DefInputView(c); }));
    _subscriptions.push_back(
        _defInput->m_Key_View.Canceled().Connect(*this, [this](const auto& c) { DefInputViewEnd(c); }));
    // Enabled last, once the handlers are connected, so no action can fire before something
    // listens.
    _defInput->Enable();
}

void PlayerInput::Update() {
    if (_inputType == InputType::Def) {
        KeyboardStep();
    } else {
        TouchStep();
    }
}

// Acts on the return from a pause, not on its beginning: the finger or button may have been lifted
// meanwhile, so the joystick is let go.
void PlayerInput::OnApplicationPause(bool paused) {
    if (paused) return;
    if (GameHud* hud = GameHud::Instance()) hud->StopMove();
}

void PlayerInput::Disable() {
    if (_inputType != InputType::Def || !_defInput) return;
    _subscriptions.clear();
    _defInput->Disable();
}

// Only x and y take part in the ray cast; z is ignored.
bool PlayerInput::IsPointerOverUI(eng::Vector3 pos) {
    return !eng::GraphicRaycaster::RaycastAll({pos.x, pos.y}).empty();
}

void PlayerInput::KeyboardStep() {
    using eng::Input;
    using eng::KeyCode;
    float x = 0.0f;
    float z = 0.0f;
    // The action only gates movement; the direction itself comes from the raw keys. W and S
    // together cancel to 0, whereas D wins over A when both are held. W with D gives (1, 0, 1),
    // which is not normalised here.
    if (_defInput && _defInput->m_Key_Move.IsPressed()) {
        z = (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f);
        x = Input::GetKey(KeyCode::D) ? 1.0f : (Input::GetKey(KeyCode::A) ? -1.0f : 0.0f);
    }
    // Written every frame, zero included, so releasing the keys clears the direction. It also
    // comes before the early return below, so a click on the UI does not hold up the keys.
    if (Player* player = _player.Get()) player->moveDir = {x, 0.0f, z};

    GameHud* hud = GameHud::Instance();
    const eng::Vector2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(kLeftButton)) {
        // A press on the UI belongs to the UI: the joystick stays where it is for the rest of this frame.
        if (eng::EventSystem::IsPointerOverUI()) return;
        // The joystick's origin is set before MovePlayer below measures the pointer against it.
        if (hud) hud->SetMovePos(pointer);
    }
    if (Input::GetMouseButton(kLeftButton) && hud) hud->MovePlayer(pointer);
    // Handled after the move, so a release in this frame has the last word.
    if (Input::GetMouseButtonUp(kLeftButton) && hud) hud->StopMove();
}

void PlayerInput::TouchStep() {
    GameHud* hud = GameHud::Instance();
    PlayerView* view = _playerView.Get();
    const int count = eng::Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const eng::Touch touch = eng::Input::GetTouch(i);
        if (touch.phase == eng::TouchPhase::Began) {
            // A touch that lands on the UI is the UI's, and so is the rest of this frame's touches.
            if (IsPointerOverUI({touch.position.x, touch.position.y, 0.0f})) return;
            // Half the screen width divides the two roles. On a 1920-pixel screen the middle is
            // 960: a touch starting at x = 959 steers, one at 960 turns the camera.
            const float middle = view ? view->screenSize.x : static_cast<float>(eng::Application::ScreenWidth() / 2);
            if (touch.startPosition.x < middle) {
                _canMove = true;
                // The finger id is kept, not the list index, because a touch's place in the list
                // can change when another finger lifts.
                _touchID1 = touch.fingerId;
                RestartHint<MoveHint>();
                if (hud) hud->SetMovePos(touch.startPosition);
            } else {
                _canView = true;
                _touchID2 = touch.fingerId;
                RestartHint<ViewHint>();
            }
        } else if (touch.phase == eng::TouchPhase::Moved) {
            if (touch.fingerId == _touchID1) {
                if (hud) hud->MovePlayer(touch.position);
                RestartHint<MoveHint>();
            }
            if (touch.fingerId == _touchID2) {
                // Passes the raw pixel movement; AddRota applies frame time, speed and the pitch
                // limits.
                if (view) view->AddRota({touch.deltaPosition.x, touch.deltaPosition.y, 0.0f});
                RestartHint<ViewHint>();
            }
        } else if (touch.HasEnded() && touch.fingerId == _touchID1) {
            // A canceled touch ends the joystick as a lift does, so it is never left held.
            _canMove = false;
            if (hud) hud->StopMove();
        }
    }
}

// Empty because KeyboardStep polls the move keys each frame; a start event has nothing to add.
void PlayerInput::DefInputMoveStart(const eng::InputActionContext&) {}

void PlayerInput::DefInputMoveEnd(const eng::InputActionContext&) {}

// The jump hangs on the action's start, so holding the key does not call Jump every frame.
void PlayerInput::DefInputJumpStart(const eng::InputActionContext&) {
    if (Player* player = _player.Get()) player->Jump();
}

void PlayerInput::DefInputView(const eng::InputActionContext& context) {
    const eng::Vector2 delta = context.ReadValue<eng::Vector2>();
    if (PlayerView* view = _playerView.Get()) view->AddRota({delta.x, delta.y, 0.0f});
}

// Nothing to undo when looking ends: each movement was already added to the target rotation.
void PlayerInput::DefInputViewEnd(const eng::InputActionContext&) {}

void PlayerInput::TouchInputMoveStart(const eng::InputActionContext& context) {
    eng::Log::Info("touch1Start: {0}", VectorText(context.ReadValue<eng::Touch>().startPosition));
}

void PlayerInput::TouchInputMove(const eng::InputActionContext& context) {
    if (GameHud* hud = GameHud::Instance()) hud->MovePlayer(context.ReadValue<eng::Touch>().position);
}

void PlayerInput::TouchInputMoveEnd(const eng::InputActionContext& context) {
    _canMove = false;
    eng::Log::Info("touch1End: {0}", PhaseText(context.ReadValue<eng::Touch>().phase));
}

void PlayerInput::TouchInputViewStart(const eng::InputActionContext& context) {
    eng::Log::Info("touch2Start: {0}", PhaseText(context.ReadValue<eng::Touch>().phase));
}

// Horizontal movement feeds yaw and vertical movement feeds pitch with its sign reversed, each
// scaled by the frame time.
void PlayerInput::TouchInputView(const eng::InputActionContext& context) {
    if (!_canView) return;
    PlayerView* view = _playerView.Get();
    if (!view) return;
    const eng::Vector2 delta = context.ReadValue<eng::Touch>().deltaPosition;
    const float dt = eng::Time::DeltaTime();
    view->rota.x -= delta.y * dt;
    view->rota.y += delta.x * dt;
}
