#pragma once
// Test support for the physics tests: PhysicsTest is a SceneTest (a runtime, so a collision world, and one active
// scene) with builders for colliders and a character controller, and HitLog, a component that writes down every
// physics report its object receives, with what the controller said at that moment.
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_collider_hit.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

class HitLog : public Component {
public:
    struct Entry {
        std::string what;  // "hit Wall", "enter Coin", "exit Coin"
        Vector3 normal{0, 0, 0};
        Vector3 point{0, 0, 0};
        Vector3 moveDirection{0, 0, 0};
        int flags = 0;              // the controller's flags when the report came
        Vector3 position{0, 0, 0};  // the object's position when the report came
    };

    std::vector<Entry> entries;
    // Runs after each report is written down.
    std::function<void(const ControllerColliderHit&)> onHit;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.what);
        return names;
    }
    std::vector<std::string> TakeNames() {
        auto names = Names();
        entries.clear();
        return names;
    }

    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        entries.push_back({"hit " + hit.GameObject()->Name(), hit.normal, hit.point, hit.moveDirection,
                           hit.controller->GetCollisionFlags(), GetTransform()->Position()});
        if (onHit) onHit(hit);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        entries.push_back(
            {std::string(what) + " " + other.GetSceneObject()->Name(), {}, {}, {}, 0, GetTransform()->Position()});
    }
};

class PhysicsTest : public SceneTest {
protected:
    BoxCollider* Box(std::string name, Vector3 center, Vector3 size, SceneObject* parent = nullptr) {
        SceneObject* o = Make(std::move(name), parent);
        o->GetTransform()->SetPosition(center);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A floor whose top face lies at `top`, 400 x 400 units around the origin.
    BoxCollider* Floor(float top = 0.0f, std::string name = "Floor") {
        return Box(std::move(name), {0, top - 0.5f, 0}, {400, 1, 400});
    }
    // A wedge rising toward +z at `degrees`: a box turned about x, its upper face through the origin.
    BoxCollider* Ramp(float degrees, std::string name = "Ramp") {
        BoxCollider* ramp = Box(std::move(name), {0, 0, 0}, {4, 1, 20});
        Transform* t = ramp->GetTransform();
        t->SetEulerAngles({-degrees, 0, 0});
        t->SetPosition(-t->Up() * 0.5f);
        return ramp;
    }
    SphereCollider* Sphere(std::string name, Vector3 center, float radius) {
        SceneObject* o = Make(std::move(name));
        o->GetTransform()->SetPosition(center);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    template <class C>
    C* AsTrigger(C* collider) {
        collider->SetIsTrigger(true);
        return collider;
    }

    // A controller of height 2 and radius 0.5 (centre at the object's position) with a HitLog beside it.
    CharacterController* Runner(Vector3 position, std::string name = "Runner") {
        SceneObject* o = Make(std::move(name));
        o->GetTransform()->SetPosition(position);
        auto* cc = o->AddComponent<CharacterController>();
        m_hits = o->AddComponent<HitLog>();
        return cc;
    }
    // The height the runner's object stands at on ground whose top is `top`.
    static float StandingY(const CharacterController& cc, float top = 0.0f) {
        return top + cc.SkinWidth() + cc.Height() * 0.5f - cc.Center().y;
    }
    // Moves every frame (advancing the runtime) with `perSecond` times the frame time.
    void Walk(CharacterController& cc, Vector3 perSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.Move(perSecond * (1.0f / 60.0f));
            Tick();
        }
    }

    // Destroys every object of the test scene (the frame's deferred destroys run), for the next case of a table.
    void ClearScene() {
        for (const auto& root : m_scene.Roots()) Destroy(root.get());
        Tick();
    }

    HitLog* m_hits = nullptr;  // the last runner's
};

}  // namespace eng::test
