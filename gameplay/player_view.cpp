/*
 * Keeps a target rotation that input changes at any time and lets the pivot follow it once per
 * frame, so uneven input still gives a smooth turn.
 */
#include "gameplay/player_view.h"

#include "engine/core/application.h"
#include "engine/core/time.h"

#include <algorithm>

void PlayerView::Start() {
    screenSize = {static_cast<float>(eng::Application::ScreenWidth() / 2),
                  static_cast<float>(eng::Application::ScreenHeight() / 2)};
}

void PlayerView::Update() {
    View();
}

// With a frame time of 0.02 s and speed 60, v.y = -10 adds 12 degrees: a pitch of 35 would reach
// 47 and is held at 40.
void PlayerView::AddRota(eng::Vector3 v) {
    const float dt = eng::Time::DeltaTime();
    rota.x = std::clamp(rota.x - dt * v.y * rotaSpeed, kMinPitch, kMaxPitch);
    rota.y = rota.y + v.x * dt * rotaSpeed;
    rota.z = 0.0f;
}

void PlayerView::SetRota(eng::Vector3 v) {
    rota = v;
}

void PlayerView::View() {
    eng::Transform* pivot = look.Get();
    if (!pivot) return;
    pivot->SetLocalRotation(glm::slerp(pivot->LocalRotation(), eng::EulerToQuaternion(rota), kEaseFactor));
}
