/*
 * Passes the engine's contact callbacks to the runner beside it and detects the top of a ladder
 * during a climb. The callbacks and HeadRay get the runner through Runner(), which looks it up
 * only while the cached reference is empty. HeadHit is const and reads just that cache, so HeadRay
 * resolves the runner first.
 */
#include "gameplay/character_collider.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character.h"
#include "shell/game_mgr.h"

void CharacterCollider::Start() {
    Runner();
}

Character* CharacterCollider::Runner() {
    if (!character) character = GetComponent<Character>();
    return character.Get();
}

void CharacterCollider::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
    if (!GameMgr::isGame) return;
    if (Character* runner = Runner()) runner->ColliderHit(hit);
    // CharacterPlatformMove reads this in LateUpdate to find the platform underfoot.
    colliderInfo = hit.collider;
}

void CharacterCollider::OnTriggerEnter(eng::Collider& other) {
    if (!GameMgr::isGame) return;
    if (Character* runner = Runner()) runner->TriggerHit(other);
}

bool CharacterCollider::HeadHit(eng::RaycastHit* hit) const {
    const eng::Transform* origin = head.Get();
    const Character* runner = character.Get();
    if (origin == nullptr || runner == nullptr) return false;
    const eng::Transform* model = runner->character.Get();
    const eng::Vector3 forward = eng::Normalized(model ? model->Forward() : runner->GetTransform()->Forward());
    eng::RaycastHit scratch;
    return eng::Physics::Raycast(origin->Position(), forward, hit ? hit : &scratch, kHeadRayLength);
}

void CharacterCollider::HeadRay() {
    Character* runner = Runner();
    // ladderEnd1 latches the first miss, so the trigger fires once per climb; LadderState clears
    // it.
    if (runner == nullptr || !runner->isLadder || runner->ladderEnd1) return;
    // `head` has to be set before a climb, since without it HeadHit returns false and that counts
    // as the top.
    if (HeadHit(nullptr)) return;
    runner->SetAnimTrigger("LadderEnd");
    runner->ladderEnd1 = true;
}
