#include "gameplay/character_platform_move.h"

#include "engine/core/math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character.h"
#include "gameplay/character_collider.h"
#include "gameplay/platform_move.h"

namespace {

// Closer to the platform's position than this (units), the runner has no direction from it to turn along.
constexpr float kMinTurnRadius = 0.00001f;

}  // namespace

// The collision world brings every collider to its transform before each query and move, so the runner's
// controller sees the platform where this frame left it without any syncing asked for here.
void CharacterPlatformMove::Awake() {
    _character = GetComponent<Character>();
    _characterController = GetComponent<eng::CharacterController>();
}

void CharacterPlatformMove::LateUpdate() {
    Character* runner = _character.Get();
    eng::CharacterController* controller = _characterController.Get();
    if (runner == nullptr || controller == nullptr || !runner->isGround) return;
    const CharacterCollider* relay = runner->characterCollider.Get();
    const eng::Collider* ground = relay ? relay->colliderInfo.Get() : nullptr;
    if (ground == nullptr) return;

    _platformMove = ground->GetSceneObject()->GetComponentInParent<PlatformMove>();
    const PlatformMove* platform = _platformMove.Get();
    runner->isPlatformMove = platform != nullptr;
    if (platform == nullptr) return;

    eng::Transform* body = GetTransform();
    eng::Vector3 displacement = platform->deltaPostion;
    if (platform->rotaSpeed > 0) {
        const eng::Vector3 fromPlatform = body->Position() - platform->GetTransform()->Position();
        const float radius = glm::length(fromPlatform);
        const eng::Vector3 normal = radius <= kMinTurnRadius ? eng::Vector3{0, 0, 0} : fromPlatform / radius;
        displacement += PlatformMove::CalculateSurfaceOffset(platform->deltaRotation, radius, normal);
    }
    const float yaw = eng::QuaternionToEuler(platform->deltaRotation).y;
    controller->Move(displacement);
    body->SetRotation(body->Rotation() * eng::EulerToQuaternion({0, yaw, 0}));
}
