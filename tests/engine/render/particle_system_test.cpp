// Particle systems: play and stop (with the systems below them), the end of a one-shot effect, and playing when
// activated.
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Builds scene objects carrying particle systems, moves time on with Tick, and checks whether each
// system is playing, for how long, and how many play and stop calls reached it. Objects are set up
// while inactive and activated afterwards, because a system set to play on awake starts when its
// object becomes active. Thirty ticks make 0.5 s of play time, so one tick is 1/60 s, and the tick
// counts in the tests follow from that. The last test fills the same fields from a JSON template
// instead of the setters.
class ParticleSystemTest : public SceneTest {};

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelowAndPlayingGoesOn) {
    SceneObject* effect = Make("Effect");
    // Inactive while the parts are added, so turning play on awake off takes effect before the
    // activation that would start them.
    effect->SetActive(false);
    SceneObject* sparks = Make("Sparks", effect);
    SceneObject* hidden = Make("Hidden", sparks);
    hidden->SetActive(false);
    auto* root = effect->AddComponent<ParticleSystem>();
    root->SetPlayOnAwake(false);
    auto* child = sparks->AddComponent<ParticleSystem>();
    child->SetPlayOnAwake(false);
    auto* inactive = hidden->AddComponent<ParticleSystem>();
    effect->SetActive(true);
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_FALSE(inactive->IsPlaying());

    root->Play();
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(inactive->IsPlaying()) << "a hidden part plays with its effect";
    Tick(30);
    EXPECT_NEAR(root->PlayTime(), 0.5f, 1e-4f);
    // A second Play while playing does not restart it, but it is counted.
    root->Play();
    EXPECT_NEAR(root->PlayTime(), 0.5f, 1e-4f);
    EXPECT_EQ(root->PlayCalls(), 2);
    EXPECT_EQ(child->PlayCalls(), 2);

    child->Stop();
    EXPECT_TRUE(root->IsPlaying()) << "stopping a part leaves its parent playing";
    EXPECT_FALSE(child->IsPlaying());
    root->Stop();
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_EQ(root->StopCalls(), 1);
    // The child had already stopped, yet the call passed down from root still counts: one from its
    // own Stop and one from root's.
    EXPECT_EQ(child->StopCalls(), 2);
    Tick(1);
    // The play time goes back to zero after a stop and does not grow on the next tick.
    EXPECT_FLOAT_EQ(root->PlayTime(), 0.0f);
}

TEST_F(ParticleSystemTest, AOneShotEffectEndsAfterItsDurationAndItsParticlesLifetime) {
    SceneObject* effect = Make("Burst");
    effect->SetActive(false);
    auto* burst = effect->AddComponent<ParticleSystem>();
    burst->SetPlayOnAwake(false);
    burst->SetLooping(false);
    effect->SetActive(true);
    burst->SetDuration(0.5f);  // and the default lifetime of 1 s
    burst->Play();
    // The end is due at 0.5 s + 1 s = 1.5 s, which is 90 ticks: still playing at 89, over at 90.
    Tick(89);
    EXPECT_TRUE(burst->IsPlaying());
    Tick(1);
    EXPECT_FALSE(burst->IsPlaying());

    burst->SetLooping(true);
    burst->Play();
    // 300 ticks are 5 s, well past the 1.5 s at which the one-shot ended.
    Tick(300);
    EXPECT_TRUE(burst->IsPlaying());
}

TEST_F(ParticleSystemTest, AnEffectPlaysEachTimeItIsActivatedWhenSetToPlayOnAwake) {
    SceneObject* holder = Make("Holder");
    SceneObject* dust = Make("Dust", holder);
    dust->SetActive(false);
    auto* onAwake = dust->AddComponent<ParticleSystem>();
    SceneObject* manual = Make("Manual", holder);
    manual->SetActive(false);
    auto* byHand = manual->AddComponent<ParticleSystem>();
    byHand->SetPlayOnAwake(false);
    EXPECT_FALSE(onAwake->IsPlaying());

    dust->SetActive(true);
    manual->SetActive(true);
    EXPECT_TRUE(onAwake->IsPlaying());
    EXPECT_FALSE(byHand->IsPlaying());
    // Moves the play time off zero, so that the zero checked after the reactivation shows a
    // restart.
    Tick(10);

    // Hidden, it stops; shown again, it starts from the beginning.
    holder->SetActive(false);
    EXPECT_FALSE(onAwake->IsPlaying());
    holder->SetActive(true);
    EXPECT_TRUE(onAwake->IsPlaying());
    EXPECT_FLOAT_EQ(onAwake->PlayTime(), 0.0f);

    // Switching off the component alone acts like hiding its object, and switching it on plays
    // again.
    onAwake->SetEnabled(false);
    EXPECT_FALSE(onAwake->IsPlaying());
    onAwake->SetEnabled(true);
    EXPECT_TRUE(onAwake->IsPlaying());
}

TEST_F(ParticleSystemTest, TemplatesSetItsFields) {
    auto parsed = ParseTemplate(R"({"name": "Fx", "active": false, "components": [{"type": "ParticleSystem",
        "playOnAwake": false, "looping": false, "duration": 2.5, "startLifetime": 0.5, "startSpeed": 3,
        "startSize": 0.2, "startColor": [1, 0.5, 0, 1], "rateOverTime": 40, "maxParticles": 7}]})",
                                "Fx.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    SceneObject* fx = Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(fx, nullptr);
    auto* system = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->PlayOnAwake());
    EXPECT_FALSE(system->Looping());
    EXPECT_FLOAT_EQ(system->Duration(), 2.5f);
    fx->SetActive(true);
    EXPECT_FALSE(system->IsPlaying());
    system->Play();
    // 2.5 s + 0.5 s = 3 s, or 180 ticks, so the system has one tick left here.
    Tick(179);
    EXPECT_TRUE(system->IsPlaying());
    Tick(1);
    EXPECT_FALSE(system->IsPlaying()) << "2.5 s of emission and 0.5 s of lifetime";

    // A number where a boolean belongs fails the whole parse, and the error names the field.
    auto bad =
        ParseTemplate(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "looping": 3}]})", "Bad.prefab");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("looping"), std::string::npos) << bad.Error();
}

}  // namespace
}  // namespace eng::test
