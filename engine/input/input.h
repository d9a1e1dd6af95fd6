#pragma once
// The per-frame input state game code polls: keys, mouse buttons, the mouse position and its movement, the wheel,
// and the touches on the screen. The frame loop feeds it (platform events or scripted input); game code only reads.
//
// Screen positions are pixels with the origin at the bottom left and +y up; ScreenFromTopLeft converts the
// top-left, y-down pixels that windows and input scripts use. Input is static and belongs to the main thread.
#include "engine/core/math.h"

namespace eng {

// Defined in engine/input/keyboard.h, with the key names; include that header to name keys.
enum class KeyCode;

enum class TouchPhase {
    Began,       // the finger touched down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move since the last frame
    Ended,       // it lifted this frame; the touch is gone from the next frame
    Canceled,    // the system took it away this frame (treated as Ended, but not a deliberate lift)
};

struct Touch {
    int fingerId = 0;         // from 1, unique among the listed touches; 0 names no finger
    Vector2 position{};       // screen pixels, bottom-left origin
    Vector2 deltaPosition{};  // movement since the last frame, pixels (+y up)
    TouchPhase phase = TouchPhase::Began;
    Vector2 startPosition{};  // where the finger went down, pixels; a finger that lifts and lands again starts anew

    // Lifted or taken away this frame: either way the finger is no longer down.
    bool HasEnded() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

class Input {
public:
    static bool GetKey(KeyCode key);      // held now
    static bool GetKeyDown(KeyCode key);  // pressed during this frame
    static bool GetKeyUp(KeyCode key);    // released during this frame

    // Buttons: 0 left, 1 right, 2 middle; any other number is never held.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Where the pointer is (bottom-left pixels); (0, 0) until a mouse has reported a position.
    static Vector2 MousePosition();
    // This frame's movement, pixels, +y up.
    static Vector2 MouseDelta();
    // This frame's wheel movement, in wheel steps: +y away from the user, +x to the right.
    static Vector2 MouseScrollDelta();
    // True once a mouse has reported anything (a position, a button, the wheel) since the last Reset.
    static bool MousePresent();

    // The touches listed this frame, in the order their fingers went down. A touch that ended this frame is
    // still listed, with phase Ended or Canceled; it is gone after the next BeginFrame.
    static int TouchCount();
    // 0 <= index < TouchCount(); any other index gives a Touch with fingerId 0.
    static Touch GetTouch(int index);
    // The listed touch of that finger, or null. The pointer dangles after the next BeginFrame or SetTouch.
    static const Touch* FindTouch(int fingerId);

    // Frame loop only. BeginFrame clears the this-frame flags and deltas, retires the touches that ended and
    // marks the others Stationary; call it at the start of each frame, before that frame's events are applied.
    static void BeginFrame();
    // Releases everything without reporting releases, lifts every finger silently and forgets the mouse
    // (a new run, a lost focus).
    static void Reset();

    // Drivers (platform events, scripted input). A press of a key or button already held, or a release of one
    // not held, changes nothing. A press and a release in the same frame both show: Down and Up are true, the
    // held state false.
    static void SetKeyState(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    // Moves the pointer; this frame's MouseDelta grows by the move.
    static void SetMousePosition(Vector2 bottomLeftPixels);
    static void AddMouseScroll(Vector2 steps);
    // Reports a finger, fingerId >= 1 (others are ignored). Began adds a touch; for a finger already down it
    // counts as a move, and for one that ended this frame it starts a new touch in its place. Moved and
    // Stationary move the finger to `position`: the phase reads Moved when it changed place (it stays Began in
    // the frame it went down). Ended and Canceled move it there and end it (a finger that went down and lifted within
    // one frame is listed once, Ended). Fingers not down ignore all but Began.
    static void SetTouch(int fingerId, TouchPhase phase, Vector2 position);
    // The lowest finger id from 1 not listed this frame: what a driver gives a finger that just went down, so the
    // game sees fingers numbered as a device numbers them whatever ids the source uses.
    static int FreeFingerId();
};

// Converts top-left pixels (y down), as windows and input scripts give them, to the bottom-left convention above,
// using Application::ScreenHeight().
Vector2 ScreenFromTopLeft(float x, float y);

}  // namespace eng
