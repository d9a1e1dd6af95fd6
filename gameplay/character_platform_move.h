#pragma once
// CharacterPlatformMove: the platform rider on a runner object, which carries a grounded runner along with the
// moving platform it stands on. Registered so the level scenes can carry it and the player's start-up can
// enable it; the riding arrives with the moving platforms.
#include "engine/scene/component.h"

class CharacterPlatformMove : public eng::Component {};
