#pragma once
// The engine's process-wide state as one thing that can be put back: the application facts, the frame clock, the
// input state, the random sequence, the trace, the deployment settings, the HTTP client, the preference store
// and the physics layer matrix all live in statics, so a program that starts over in the same process (a test
// after another test) calls ResetEngineState first and sees the values a fresh program sees.
//
// What it leaves alone is what a program registers once and never changes afterwards: component types, layer
// names, procedure and helper factories. Handles that must stay unique for the whole process (object instance ids,
// texture ids) keep counting.
//
// Call it only while no eng::Runtime exists: it does not touch live scenes, and a running frame would see its
// clock and input change under it.
namespace eng {

void ResetEngineState();

}  // namespace eng
