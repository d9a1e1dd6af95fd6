#include "gameplay/platform_glass.h"

void PlatformGlass::Glass() {}
