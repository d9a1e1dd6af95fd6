#include "gameplay/player_input.h"

#include "engine/input/input_action.h"
#include "gameplay/def_controls.h"
#include "gameplay/player_view.h"
#include "gameplay/touch_controls.h"

PlayerInput::PlayerInput() = default;
PlayerInput::~PlayerInput() = default;

void PlayerInput::Disable() {}
bool PlayerInput::IsPointerOverUI(eng::Vector3) { return false; }
void PlayerInput::DefInputMoveStart(const eng::InputActionContext&) {}
void PlayerInput::DefInputMoveEnd(const eng::InputActionContext&) {}
void PlayerInput::DefInputJumpStart(const eng::InputActionContext&) {}
void PlayerInput::DefInputView(const eng::InputActionContext&) {}
void PlayerInput::DefInputViewEnd(const eng::InputActionContext&) {}
void PlayerInput::TouchInputMoveStart(const eng::InputActionContext&) {}
void PlayerInput::TouchInputMove(const eng::InputActionContext&) {}
void PlayerInput::TouchInputMoveEnd(const eng::InputActionContext&) {}
void PlayerInput::TouchInputViewStart(const eng::InputActionContext&) {}
void PlayerInput::TouchInputView(const eng::InputActionContext&) {}
void PlayerInput::Awake() {}
void PlayerInput::Start() {}
void PlayerInput::Update() {}
void PlayerInput::OnApplicationPause(bool) {}
void PlayerInput::KeyboardStep() {}
void PlayerInput::TouchStep() {}
