#pragma once
// CharacterPlatformMove: the platform rider on a runner object. After every frame's updates (platforms and the
// runners' state machines alike) it carries a grounded runner along with the PlatformMove it stands on: the
// platform's displacement of this same frame, plus, on a platform turning at a positive rotaSpeed, the
// displacement that turn gives to the runner's position about the platform's; then it turns the body by the
// turn's yaw. A platform turning at a negative speed carries its riders without that offset.
//
// What it stands on is the relay's last hit collider (CharacterCollider::colliderInfo) while the runner's
// isGround is set; a PlatformMove on that collider's object or an ancestor makes it a moving platform, and
// isPlatformMove says so. The player's start-up enables the rider; any runner object may carry one.
//
// Lifetimes: the runner, its controller and the platform are held by eng::Ref, so a runner component or a
// platform that is destroyed is simply not moved or followed any more.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace eng {
class CharacterController;
}
class Character;
class PlatformMove;

class CharacterPlatformMove : public eng::Component {
public:
    eng::Ref<Character> _character;                        // the runner on the same object
    eng::Ref<eng::CharacterController> _characterController;  // the runner's controller on the same object
    eng::Ref<PlatformMove> _platformMove;                  // the platform found under the runner at the last step

protected:
    void Awake() override;
    void LateUpdate() override;
};
