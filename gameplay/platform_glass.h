#pragma once
// PlatformGlass: a glass course platform that breaks after a runner's contact. Only the contact's entry point is
// here so far; the breaking arrives with the platform hazards.
#include "engine/scene/component.h"

class PlatformGlass : public eng::Component {
public:
    // Set off by a runner's contact.
    void Glass();
};
