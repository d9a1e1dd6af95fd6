#pragma once
// The program: sets the platform up from the launch options, loads the boot scene and runs the frame loop
// until a quit, the frame limit or a start-up failure. Returns the process exit status.
#include "app/command_line.h"

int RunGame(const LaunchOptions& options, const char* argv0);
