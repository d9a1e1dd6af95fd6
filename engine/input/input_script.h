#pragma once
// Scripted input by frame, for headless runs and tests: a text file with one step per line, "FRAME ACTION ARGS",
// '#' starting a comment (at the start of a line or after a space). The actions:
//
//   key_down KEY, key_up KEY            SDL key names: W, Space, Left Shift...
//   mouse_down BUTTON X Y, mouse_up BUTTON X Y
//                                       BUTTON left, right or middle (or 0, 1, 2); X Y screen pixels from the top left
//   mouse_move DX DY                    pixels, DY positive downward
//   touch_down ID X Y, touch_move ID X Y, touch_up ID X Y
//   click PATH                          press on the centre of the UI element at PATH, release the next frame
//   hold PATH SECONDS                   press there and release after SECONDS
//   quit                                end the run
//
// A KEY or PATH may contain spaces. InputScript parses and validates the whole file up front; InputScriptPlayer
// applies it frame by frame.
#include "engine/core/result.h"
#include "engine/input/keyboard.h"

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class InputAction {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    TouchDown,
    TouchMove,
    TouchUp,
    Click,
    Hold,
    Quit,
};
inline constexpr std::size_t kInputActionCount = static_cast<std::size_t>(InputAction::Quit) + 1;

// The action's name in a script ("key_down").
std::string_view InputActionName(InputAction action);

struct InputStep {
    std::int64_t frame = 0;
    InputAction action = InputAction::Quit;
    KeyCode key = KeyCode::None;  // key_down, key_up
    int button = 0;               // mouse_down, mouse_up: 0 left, 1 right, 2 middle
    int touchId = 0;              // touch_*: >= 0
    float x = 0.0f;               // mouse_down/up, touch_*: pixels from the left; mouse_move: DX
    float y = 0.0f;               // mouse_down/up, touch_*: pixels from the top; mouse_move: DY (down is positive)
    std::string path{};           // click, hold: the UI element, from a root such as an open form
    float seconds = 0.0f;         // hold: > 0
    int line = 0;                 // where the step stands in its file, for messages
};

class InputScript;
using InputScriptResult = Result<InputScript>;

class InputScript {
public:
    // Bounds that keep a wrong file (a device, a log) from being read until memory runs out.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxLineLength = 4096;  // characters, comment included

    // Parses a whole script. The first bad line fails it, with "FILE:LINE: what was expected, got what"; so does
    // a line longer than kMaxLineLength.
    [[nodiscard]] static InputScriptResult Parse(std::string_view text, std::string_view fileName);
    // Reads at most kMaxFileBytes; a longer file fails, named, without being read further.
    [[nodiscard]] static InputScriptResult LoadFile(const std::filesystem::path& file);

    // Every step, sorted by frame; steps of the same frame keep their order in the file.
    std::span<const InputStep> Steps() const { return m_steps; }
    std::span<const InputStep> StepsAt(std::int64_t frame) const;
    const std::string& FileName() const { return m_fileName; }

private:
    std::vector<InputStep> m_steps;
    std::string m_fileName;
};

// Plays a script into the frame: key steps go to Input, `quit` raises QuitRequested, and pointer, touch, click and
// hold steps go to the pointer handler. Without a handler those are skipped, with one warning per action kind.
class InputScriptPlayer {
public:
    using PointerHandler = std::function<void(const InputStep&)>;

    explicit InputScriptPlayer(InputScript script);

    // Applies the steps of `frame`, and any earlier ones not applied yet (when a frame number was skipped). Call
    // once per frame after Input::BeginFrame. A handler's exception is logged and the other steps still run.
    void ApplyFrame(std::int64_t frame);
    bool QuitRequested() const { return m_quitRequested; }
    void SetPointerHandler(PointerHandler handler);

private:
    void HandOver(const InputStep& step);

    InputScript m_script;
    std::size_t m_next = 0;  // index of the first step not applied yet
    bool m_quitRequested = false;
    PointerHandler m_pointerHandler;
    std::bitset<kInputActionCount> m_reportedUnavailable;
};

}  // namespace eng
