#pragma once
// The program: sets the platform up from the launch options, loads the boot scene and runs the frame loop
// until a quit, the frame limit or a start-up failure. Returns the process exit status.
#include "app/command_line.h"

int RunGame(const LaunchOptions& options, const char* argv0);

// Registers every layer's component types and the game's procedures with a runtime just made, before the boot
// scene loads; the program and the benchmarks start the game the same way.
void RegisterGameTypes();
