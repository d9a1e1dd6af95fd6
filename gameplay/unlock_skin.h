#pragma once
// UnLockSkin: the pickup of a skin stand placed along the course; touching it offers its skin. Only what the
// level controller and the player use is here so far; the stand's own look arrives with the skin pickup.
#include "engine/scene/component.h"

class UnLockSkin : public eng::Component {
public:
    // The skin it offers, 0 to 13 (a GameResources::skins index); set in the scene.
    int skinNum = 0;

    // Opens the HUD's unlock offer for skinNum (nothing without a HUD).
    void Show();
};
