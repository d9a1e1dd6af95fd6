#pragma once
// RecommentIcon: the cross-promotion icon of another mini-game. Its body `backGround` wobbles in bursts of six
// swings, ra_speed degrees a frame, each turning once past maxRotate degrees (about -4 to +4 with the defaults);
// it rests upright for 5 s after each burst, and then swings again, upwards first. "BtnDownLoad" and
// "BtnHideDownLoad" open the mini-game `gameId` (logging an error when it is not set); "BtnClose" hides the body
// until the icon is enabled again. The scene or template sets gameId, gameTitle, backGround, txtTitle and, if it
// differs, ra_speed.
//
// The rest is a QoTimer timeout, which may fire after the icon is gone: it holds the icon weakly.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

#include <string>

class RecommentIcon : public eng::Component {
public:
    static constexpr int kSwingsPerBurst = 6;
    static constexpr float kRestSeconds = 5;

    std::string gameId;                     // the mini-game to open; "" = not set
    std::string gameTitle;                  // shown by txtTitle
    eng::Ref<eng::SceneObject> backGround;  // the body that wobbles and that BtnClose hides
    eng::Ref<eng::Text> txtTitle;
    eng::Vector3 dir{0, 0, 0};  // z: the current tilt (degrees); x and y are unused
    float ra_speed = 2;         // tilt change a frame (degrees)
    int dirZ = 0;               // 1 tilts up, any other value down
    int maxRotate = 3;          // tilt limit (degrees)
    int count = 0;              // swings done in the current burst
    bool isRotate = true;       // a burst is running

    void OnBtnClickListener();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Tilt();
};
