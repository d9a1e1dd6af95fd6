#pragma once
// One entry of the runtime's frame table: a named step of a subsystem, run once per frame at its phase and its
// order inside the phase, with an optional busy query. The phases are the frame's steps, in order:
//   Input       platform events or the scripted input, into the input state; messages from the phone host
//   Network     finished HTTP requests complete
//   Starts      pending Start calls
//   Update      Update of every enabled component, in scene order
//   Routines    routines waiting on time or the next frame, then tweens, then animators
//   LateUpdate  LateUpdate
//   Render      3D cameras with their post effects, then the canvases
//   EndOfFrame  routines waiting for the end of the frame
//   SceneSteps  deferred destroys, then scene activation and unloading
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class FramePhase { Input, Network, Starts, Update, Routines, LateUpdate, Render, EndOfFrame, SceneSteps };

// "Input", "Network", ... as written above.
std::string_view FramePhaseName(FramePhase phase);

struct FrameStep {
    std::string name;                  // who it is, in the frame order and in the log line when it throws
    FramePhase phase = FramePhase::Update;
    int order = 0;                     // place in the phase, lower first; unique within the phase
    std::function<void()> run;         // the step; empty for a subsystem that only answers Busy
    std::function<bool()> busy;        // true while work is in flight (a request); empty = never busy
};

}  // namespace eng
