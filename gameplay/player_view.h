#pragma once
// PlayerView: the target rotation of the camera pivot `look` (pitch and yaw, degrees), turned by pointer
// movement, pitch held within [kMinPitch, kMaxPitch]; every frame the pivot eases half the way to it.
//
// A scene component on the player's runner object, enabled by the player's start-up, which also sets `rota`.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

class PlayerView : public eng::Component {
public:
    static constexpr float kMinPitch = -30.0f;  // degrees, looking up
    static constexpr float kMaxPitch = 40.0f;   // degrees, looking down
    static constexpr float kEaseFactor = 0.5f;  // share of the remaining turn covered each frame

    eng::Vector3 rota{};            // target Euler angles of the pivot, degrees: x pitch, y yaw, z roll
    eng::Vector2 screenSize{};      // half the screen size in whole pixels, set at start
    float rotaSpeed = 60.0f;        // degrees per pixel of pointer movement per second of frame time
    eng::Ref<eng::Transform> look;  // the camera pivot the view turns; set in the scene

    // Turns the target by a pointer movement `v` (x, y pixels): pitch down by dt * v.y * rotaSpeed, clamped;
    // yaw up by v.x * dt * rotaSpeed, unbounded; roll 0.
    void AddRota(eng::Vector3 v);
    void SetRota(eng::Vector3 v);
    // Eases `look` half the way toward `rota`; nothing without a pivot.
    void View();

protected:
    void Start() override;
    void Update() override;
};
