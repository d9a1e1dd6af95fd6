#pragma once
// MoveHint: the hint hand for the joystick (left) half of the screen.
#include "gameplay/hint_hand.h"

class MoveHint : public HintHand<MoveHint> {};
