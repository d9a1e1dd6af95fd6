#pragma once
// PlayerInput: turns the user's input into the player's wish direction, jumps and view rotation. The scheme is
// chosen when it wakes, by the running platform: keys and mouse (DefControls) on the desktop player and in the
// editor, the touch screen on every other platform (touches polled directly; TouchControls is built, never
// enabled). It drives the HUD's joystick through GameHud and restarts the hint hands on a touch screen.
//
// A scene component on the player's runner object, beside Player and PlayerView; the player enables it at its
// start-up and calls Disable() when it stops.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "gameplay/input_type.h"

#include <memory>
#include <vector>

namespace eng {
class InputActionContext;
}
class DefControls;
class TouchControls;
class Player;
class PlayerView;

class PlayerInput : public eng::Component {
public:
    PlayerInput();
    ~PlayerInput() override;

    // Keys and mouse only: drops the five action subscriptions and disables the action set.
    void Disable();
    // Whether a UI element that takes ray casts lies under the screen point (pos.x, pos.y).
    bool IsPointerOverUI(eng::Vector3 pos);

    InputType GetInputType() const { return _inputType; }

    // Action handlers of the keyboard scheme.
    void DefInputMoveStart(const eng::InputActionContext& context);
    void DefInputMoveEnd(const eng::InputActionContext& context);
    void DefInputJumpStart(const eng::InputActionContext& context);
    void DefInputView(const eng::InputActionContext& context);
    void DefInputViewEnd(const eng::InputActionContext& context);
    // Handlers for an action-driven touch scheme; nothing subscribes them (the touch step polls).
    void TouchInputMoveStart(const eng::InputActionContext& context);
    void TouchInputMove(const eng::InputActionContext& context);
    void TouchInputMoveEnd(const eng::InputActionContext& context);
    void TouchInputViewStart(const eng::InputActionContext& context);
    void TouchInputView(const eng::InputActionContext& context);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // Every frame, by scheme: the keys' wish direction and the mouse's joystick; or the touches, in list order.
    void KeyboardStep();
    void TouchStep();

    std::unique_ptr<DefControls> _defInput;
    std::unique_ptr<TouchControls> _touchInput;
    eng::Ref<Player> _player;
    eng::Ref<PlayerView> _playerView;
    bool _canMove = false;
    bool _canView = false;
    int _touchID1 = 0;
    int _touchID2 = 0;
    InputType _inputType = InputType::Def;
    std::vector<eng::Connection> _subscriptions;
};
