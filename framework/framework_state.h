#pragma once
// The framework's process-wide state as one thing that can be put back, on top of the engine's: the framework's
// component and module lists, and the reference pool's waiting objects and counters. A program that starts over
// in the same process (a test after another test) calls ResetFrameworkState first. Registered factories (procedures, localization helpers) stay.
//
// Call it only while no eng::Runtime exists, as for eng::ResetEngineState, which it calls.
namespace fw {

void ResetFrameworkState();

}  // namespace fw
