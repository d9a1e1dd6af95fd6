#include "gameplay/platform_fade.h"

void PlatformFade::FadeStart(bool isPlayer) {}
