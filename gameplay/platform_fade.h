#pragma once
// PlatformFade: a course platform that fades away after a runner's contact. Only the contact's entry point is
// here so far; the fading itself arrives with the platform hazards.
#include "engine/scene/component.h"

class PlatformFade : public eng::Component {
public:
    // Set off by a runner's contact; the player passes true (with sound), robots false.
    void FadeStart(bool isPlayer);
};
