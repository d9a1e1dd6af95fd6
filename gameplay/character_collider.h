#pragma once
// CharacterCollider: the collision relay on every runner object. It forwards the character controller's hit
// reports and trigger entries to the runner on the same object, only while a run is in progress
// (GameMgr::isGame), and owns the head ray that ends a ladder climb.
//
// `colliderInfo` is written after each forwarded hit, so during the runner's ColliderHit it still names the
// previous contact.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace eng {
class Collider;
class SceneObject;
class Transform;
struct ControllerColliderHit;
struct RaycastHit;
}  // namespace eng

class Character;

class CharacterCollider : public eng::Component {
public:
    static constexpr float kHeadRayLength = 1.0f;  // units

    // The last collider the controller hit (forwarded hits only).
    eng::Ref<eng::Collider> colliderInfo;
    // The runner's respawn platform.
    eng::Ref<eng::SceneObject> platformStartObj;
    // The runner on the same object, found when the engine starts the relay (or at its first report).
    eng::Ref<Character> character;
    // Origin of the head ray.
    eng::Ref<eng::Transform> head;

    // A ray from `head` along the model root's forward, 1 unit, default layers. False without a head or a
    // runner; `hit` (may be null) is valid during the call only.
    bool HeadHit(eng::RaycastHit* hit) const;
    // While climbing below the top: when the head ray misses, the animation trigger "LadderEnd" and ladderEnd1.
    void HeadRay();

    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
    void OnTriggerEnter(eng::Collider& other) override;

protected:
    void Start() override;

private:
    Character* Runner();
};
