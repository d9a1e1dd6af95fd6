// The timed hazard's cycles: type 0 passable 3 s of every 7 (fading out after 3 s, gone from 3.5 s, back in from
// 6.5 s), type 1 blinking every 3 s with its look and its collider together, any other type standing for good; a
// component destroyed mid-fade; and a runner on a type-0 hazard falling through once its collider goes.
#include "gameplay/platform_fade_kill.h"
#include "engine/physics/collider.h"
#include "tests/gameplay/hazard_fixture.h"

namespace {

class PlatformFadeKillTest : public HazardFixture {
protected:
    // The hazard's state at one moment of its cycle.
    struct Look {
        bool rendered;
        bool solid;
        float alpha;  // of the renderer's "_Color"
    };

    eng::SceneObject* MakeHazard(int type) {
        m_hazard = Load(TimedHazard("Timed", {0, 0, 0}, type));
        return m_hazard;
    }

    Look Now() const {
        return {m_hazard->GetComponent<eng::MeshRenderer>()->Enabled(),
                m_hazard->GetComponent<eng::Collider>()->Enabled(), MaterialOf(m_hazard)->GetColor("_Color").a};
    }

    // Ticks on to `seconds` after the hazard was loaded (its first frame starts its cycle).
    void Advance(float seconds) {
        const int target = static_cast<int>(std::lround(seconds / kFrame));
        Tick(target - m_frames);
        m_frames = target;
    }

    eng::SceneObject* m_hazard = nullptr;
    int m_frames = 0;  // ticked since the hazard was loaded
};

struct Moment {
    float at;  // seconds after the hazard started
    bool rendered;
    bool solid;
    float alpha;
};

TEST_F(PlatformFadeKillTest, TypeZeroIsPassableForThreeSecondsOfEverySeven) {
    ASSERT_NE(MakeHazard(0), nullptr);
    const Moment moments[] = {
        {1.0f, true, true, 1.0f},   {2.95f, true, true, 1.0f},  {3.25f, true, true, 0.5f},   {3.45f, true, true, 0.1f},
        {3.55f, true, false, 0.0f}, {5.0f, true, false, 0.0f},  {6.45f, true, false, 0.0f},  {6.75f, true, true, 0.5f},
        {7.05f, true, true, 1.0f},  {10.25f, true, true, 0.5f}, {10.55f, true, false, 0.0f}, {13.55f, true, true, 0.1f},
        {14.1f, true, true, 1.0f},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        Advance(m.at);
        const Look look = Now();
        EXPECT_EQ(look.rendered, m.rendered);
        EXPECT_EQ(look.solid, m.solid);
        EXPECT_NEAR(look.alpha, m.alpha, 0.15f);  // a few frames' play over the periods
    }
}

TEST_F(PlatformFadeKillTest, TypeOneSwitchesItsLookAndItsColliderTogetherEveryThreeSeconds) {
    ASSERT_NE(MakeHazard(1), nullptr);
    for (const Moment& m : std::vector<Moment>{{1.0f, true, true, 1},
                                               {2.95f, true, true, 1},
                                               {3.05f, false, false, 1},
                                               {5.95f, false, false, 1},
                                               {6.05f, true, true, 1},
                                               {9.05f, false, false, 1},
                                               {12.05f, true, true, 1}}) {
        SCOPED_TRACE(m.at);
        Advance(m.at);
        const Look look = Now();
        EXPECT_EQ(look.rendered, m.rendered);
        EXPECT_EQ(look.solid, m.solid);
        EXPECT_FLOAT_EQ(look.alpha, m.alpha);
    }
}

TEST_F(PlatformFadeKillTest, AnyOtherTypeKeepsItsLookAndItsColliderForGood) {
    for (const int type : {2, -1, 7}) {
        SCOPED_TRACE(type);
        ASSERT_NE(MakeHazard(type), nullptr);
        for (int second = 0; second < 15; ++second) {
            TickSeconds(1);
            const Look look = Now();
            ASSERT_TRUE(look.rendered && look.solid && look.alpha == 1.0f) << second;
        }
        eng::Destroy(m_hazard);
        Tick();
    }
}

TEST_F(PlatformFadeKillTest, AComponentDestroyedMidFadeLeavesTheRendererAndTheColliderAsTheyWere) {
    ASSERT_NE(MakeHazard(0), nullptr);
    Advance(3.25f);  // fading out
    eng::Destroy(m_hazard->GetComponent<PlatformFadeKill>());
    Advance(3.3f);
    const Look then = Now();
    ASSERT_GT(then.alpha, 0.0f);
    ASSERT_LT(then.alpha, 1.0f);
    Advance(8.0f);  // past the fade's end and a whole period
    const Look now = Now();
    EXPECT_EQ(now.alpha, then.alpha) << "nothing wrote to the material after the component went";
    EXPECT_TRUE(now.rendered);
    EXPECT_TRUE(now.solid) << "no next step of the cycle ran";
}

TEST_F(PlatformFadeKillTest, TheFadeColoursTheRenderersOwnCopyAndTheSharedMaterialStays) {
    ASSERT_NE(MakeHazard(0), nullptr);
    auto shared = std::make_shared<eng::Material>();
    shared->SetColor("_Color", {0.9f, 0.2f, 0.1f, 1});
    m_hazard->GetComponent<eng::MeshRenderer>()->SetSharedMaterial(shared);
    Advance(3.25f);
    EXPECT_EQ(MaterialOf(m_hazard)->GetColor("_Color").r, 1.0f);
    EXPECT_NEAR(MaterialOf(m_hazard)->GetColor("_Color").a, 0.5f, 0.06f);
    EXPECT_EQ(shared->GetColor("_Color"), (eng::Color{0.9f, 0.2f, 0.1f, 1}));
}

TEST_F(PlatformFadeKillTest, ARunnerStandingOnATypeZeroHazardFallsWhenItsColliderGoes) {
    StartOnCheckpoints();
    // Made now, so its cycle starts with the runner next to it: 4 units long, right after the start platform.
    m_hazard = Load(TimedHazard("Timed", {0, 0, 5}, 0, {4, 1, 6}));
    ASSERT_NE(m_hazard, nullptr);
    Hold(eng::KeyCode::W);
    Advance(1.0f);
    Release(eng::KeyCode::W);
    Advance(1.1f);
    const float standing = BodyPosition().y;
    ASSERT_GT(BodyPosition().z, 2.5f) << "on the hazard";
    Advance(3.4f);  // faded out, still solid
    EXPECT_NEAR(BodyPosition().y, standing, 0.01f);
    Advance(3.9f);
    EXPECT_LT(BodyPosition().y, standing - 0.5f);
}

}  // namespace
