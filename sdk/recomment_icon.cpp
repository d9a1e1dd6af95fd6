/*
 * Animates the icon's body frame by frame and answers its buttons. Update moves dir.z and Tilt
 * copies it to the body; isRotate switches between swinging and resting, and a timer starts the
 * next burst.
 */
#include "sdk/recomment_icon.h"

#include "engine/core/log.h"
#include "engine/scene/transform.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_template.h"

namespace {

constexpr const char* kClickEvent = "点击了互推";

}  // namespace

void RecommentIcon::Awake() {
    if (txtTitle) txtTitle->SetText(gameTitle);
    SdkTemplate::BindButtons(*this);
}

void RecommentIcon::OnEnable() {
    if (backGround && !backGround->ActiveSelf()) backGround->SetActive(true);
}

void RecommentIcon::Update() {
    float& z = dir.z;
    if (!isRotate) {
        // A burst ends below zero, so resting only has to climb back: from -4 at speed 2 the tilt
        // goes to -2, then 0, and the clamp holds it there.
        if (z <= 0) {
            z += ra_speed;
            if (z > 0) z = 0;
        }
        Tilt();
        return;
    }
    if (dirZ == 1) {
        z += ra_speed;
        Tilt();
        // The limit is tested after the step, so with the defaults 2 passes on to 4 before the
        // direction turns.
        if (z > static_cast<float>(maxRotate)) dirZ = 0;
        return;
    }
    z -= ra_speed;
    Tilt();
    if (z >= -static_cast<float>(maxRotate)) return;
    dirZ = 1;
    // Swings are counted only at the lower turn. dirZ is already 1 here, which is why the next
    // burst starts upwards.
    if (++count < kSwingsPerBurst) return;
    isRotate = false;
    QoTimer::SetTimeout(kRestSeconds, [self = eng::Ref<RecommentIcon>(this)] {
        if (!self) return;
        self->count = 0;
        self->isRotate = true;
    });
}

void RecommentIcon::Tilt() {
    if (backGround) backGround->GetTransform()->SetLocalEulerAngles({0, 0, dir.z});
}

void RecommentIcon::OnBtnClickListener() {
    const std::string name = SdkTemplate::PressedName();
    if (name == "BtnClose") {
        if (backGround) backGround->SetActive(false);
    } else if (name == "BtnDownLoad" || name == "BtnHideDownLoad") {
        eng::Log::Info("{}", kClickEvent);
        if (gameId.empty()) {
            eng::Log::Error("未设置跳转小游戏的appID");
            return;
        }
        QoGameAnalytics::EventWithName(kClickEvent);
        QoUtils::goMiniGame(gameId);
    }
}
