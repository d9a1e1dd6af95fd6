#pragma once
// ViewHint: the hint hand for the camera (right) half of the screen.
#include "gameplay/hint_hand.h"

class ViewHint : public HintHand<ViewHint> {};
