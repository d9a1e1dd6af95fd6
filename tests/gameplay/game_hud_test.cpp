// The HUD slot: absent until published, and absent again once the HUD's host component is gone.
#include "gameplay/game_hud.h"

#include "tests/gameplay/hud_double.h"

#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Publishes a HUD double and checks that the slot reads null before that, returns the same pointer
// while the object lives and reads null after its destruction.
TEST(GameHudSlot, ReadsAsAbsentUntilPublishedAndAfterItsHostIsDestroyed) {
    eng::Runtime runtime;
    eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Hud");
    eng::SceneObject* object = eng::SceneObject::CreateIn(scene, "GameForm");
    auto* hud = object->AddComponent<HudDouble>();

    GameHud::SetInstance(nullptr);
    EXPECT_EQ(GameHud::Instance(), nullptr);
    GameHud::SetInstance(hud);
    EXPECT_EQ(GameHud::Instance(), hud);

    // The slot is not cleared by hand before the next check, so the null has to come from the
    // host's destruction.
    eng::Destroy(object);
    runtime.Tick();
    EXPECT_EQ(GameHud::Instance(), nullptr);
    GameHud::SetInstance(nullptr);
}

}  // namespace
