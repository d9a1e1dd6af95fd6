#pragma once
// Plays the pointer steps of an input script into Input: mouse buttons and moves, touches, and clicks and holds
// on a UI element found by its path. The script player hands the steps over on their frame; this driver applies
// them at once and, for clicks and holds, releases the button on a later frame.
//
// Script coordinates are top-left pixels with y down; Input gets bottom-left pixels with y up, so a
// `mouse_move DX DY` moves the pointer by (DX, -DY). A script's touch ID only tells its fingers apart: the game
// sees each new finger under the lowest free finger id from 1, as a device numbers them.
//
// Call order each frame, in the input phase after Input::BeginFrame: ApplyFrame, then the player's ApplyFrame.
// The releases due come first so that a click on the frame after another click still shows a fresh press.
#include "engine/core/math.h"
#include "engine/input/input_script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class PointerScriptDriver {
public:
    // The centre of the UI element at `path` (e.g. "MenuForm/MapContent/Card0") in bottom-left screen pixels, or
    // nothing when no element at that path is on screen.
    using PathResolver = std::function<std::optional<Vector2>(std::string_view path)>;

    // `scriptName` names the script in messages ("FILE:LINE: ...").
    explicit PointerScriptDriver(std::string scriptName);

    // Until a resolver is set, or while it finds nothing, click and hold steps are logged and skipped.
    void SetPathResolver(PathResolver resolver);
    // Makes this driver the player's pointer handler. The driver must outlive the player's ApplyFrame calls.
    void Attach(InputScriptPlayer& player);

    // Releases mouse button 0 when a click's or hold's time is up: a click on the frame after its press, a hold
    // once its seconds of game time (Time::TimeSinceStart) have passed, so a paused game keeps holding.
    void ApplyFrame();
    // Applies one pointer step now: the pointer handler. Steps of other kinds are ignored. A click or hold
    // while an earlier one still holds the button releases that one first; a mouse_down or mouse_up of button 0
    // takes the button over and cancels a pending release.
    void ApplyStep(const InputStep& step);

private:
    struct PendingRelease {
        std::int64_t pressFrame = 0;
        double releaseTime = 0.0;  // game seconds
    };

    void ApplyMouseButton(const InputStep& step, bool down);
    void ApplyTouch(const InputStep& step);
    void PressOnElement(const InputStep& step);
    // The finger a script touch id currently stands for, if that finger is still down.
    std::optional<int> FingerOf(int touchId);

    std::string m_scriptName;
    PathResolver m_resolver;
    std::optional<PendingRelease> m_release;
    std::map<int, int> m_fingers;  // script touch id -> Input finger id
};

}  // namespace eng
